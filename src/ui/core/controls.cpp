// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/controls.h"

#include "core/money.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace zirmel::ui {

RadioGroup::RadioGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), m_layout(new QVBoxLayout(this)), m_group(new QButtonGroup(this))
{
    // idToggled fires for the button turned off as well as the one turned on; reacting only to on
    // gives one signal per change.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit itemIndexChanged(id);
    });
}

// The checked index is restored after the texts change. Example: index 2 with three items, then
// setItems with two items, makes setItemIndex(2) fall out of range, and the group ends with
// nothing checked.
void RadioGroup::setItems(const QStringList &items)
{
    const int index = itemIndex();
    // Keep the buttons that exist so that focus and connections survive a retranslation.
    while (m_buttons.size() > items.size()) {
        QRadioButton *b = m_buttons.takeLast();
        m_group->removeButton(b);
        delete b;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i < m_buttons.size()) {
            m_buttons.at(i)->setText(items.at(i));
            continue;
        }
        auto *b = new QRadioButton(items.at(i), this);
        // The button id equals its position, so checkedId() is the item index and -1 when nothing
        // is checked.
        m_group->addButton(b, int(i));
        m_layout->addWidget(b);
        m_buttons.append(b);
    }
    setItemIndex(index);
}

QStringList RadioGroup::items() const
{
    QStringList list;
    for (const QRadioButton *b : m_buttons)
        list << b->text();
    return list;
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is switched off
// for that one step.
void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons.at(index)->setChecked(true);
        return;
    }
    if (QAbstractButton *checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

// The block is title, hint, then one line per item; "." stands for an empty title or hint.
QStringList RadioGroup::exportTranslation() const
{
    QStringList lines{title().isEmpty() ? QStringLiteral(".") : title(),
                      toolTip().isEmpty() ? QStringLiteral(".") : toolTip()};
    return lines + items();
}

// "." or an empty line keeps the title and hint. Trailing empty lines are cut, and the items are
// replaced only when some remain, so a block of just title and hint keeps the items.
void RadioGroup::applyTranslation(const QStringList &block)
{
    if (!block.value(0).isEmpty() && block.value(0) != u".")
        setTitle(block.value(0));
    if (block.size() > 1 && !block.at(1).isEmpty() && block.at(1) != u".") {
        setToolTip(block.at(1));
        setStatusTip(block.at(1));
    }
    QStringList items = block.mid(2);
    while (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    if (!items.isEmpty())
        setItems(items);
}

FileEdit::FileEdit(Mode mode, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    m_button->setText(QStringLiteral("…"));
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &FileEdit::browse);
    connect(m_edit, &QLineEdit::textChanged, this, &FileEdit::textChanged);
}

QString FileEdit::text() const
{
    return m_edit->text();
}

void FileEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

QString FileEdit::qtFilter(const QString &classicFilter)
{
    if (!classicFilter.contains(u'|'))
        return classicFilter;
    const QStringList parts = classicFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        if (!name.contains(u'('))
            name += QStringLiteral(" (") + patterns + u')';
        filters << name;
    }
    return filters.join(QStringLiteral(";;"));
}

// The tool tip serves as the dialog caption and the current text as the start location. A chosen
// folder always ends in "/".
bool FileEdit::browse()
{
    QString chosen;
    const QString caption = toolTip();
    switch (m_mode) {
    case OpenFile:
        chosen = QFileDialog::getOpenFileName(this, caption, text(), qtFilter(m_filter));
        break;
    case SaveFile:
        chosen = QFileDialog::getSaveFileName(this, caption, text(), qtFilter(m_filter));
        break;
    case Folder:
        chosen = QFileDialog::getExistingDirectory(this, caption, text());
        if (!chosen.isEmpty() && !chosen.endsWith(u'/'))
            chosen += u'/';
        break;
    }
    if (chosen.isEmpty())
        return false;
    setText(chosen);
    return true;
}

// The block is the hint, or "." without one, followed by the filter when one is set.
QStringList FileEdit::exportTranslation() const
{
    QStringList lines{toolTip().isEmpty() ? QStringLiteral(".") : toolTip()};
    if (!m_filter.isEmpty())
        lines << m_filter;
    return lines;
}

void FileEdit::applyTranslation(const QStringList &block)
{
    if (!block.value(0).isEmpty() && block.value(0) != u".") {
        setToolTip(block.value(0));
        setStatusTip(block.value(0));
    }
    if (block.size() > 1)
        m_filter = block.at(1);
}

MoneySpinBox::MoneySpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    setDecimals(2);
    setGroupSeparatorShown(false);
}

// The prefix and suffix are stripped only when present, so typed text without them passes
// unchanged.
QString MoneySpinBox::amountText(const QString &text) const
{
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    return t.trimmed();
}

// The pattern rejects anything that cannot grow into an amount, and a minus sign when the minimum
// is not negative. Example: "12,5" matches and parses to 1250 cents, 12.50, which is Acceptable if
// within range. A value above the maximum is Invalid, below the minimum only Intermediate, since
// more typing may still reach it.
QValidator::State MoneySpinBox::validate(QString &text, int &pos) const
{
    Q_UNUSED(pos);
    const QString t = amountText(text);
    // What may still become an amount: digits, one separator, at most two decimals.
    static const QRegularExpression partial(QStringLiteral("^-?\\d{0,12}(?:[.,]\\d{0,2})?$"));
    if (!partial.match(t).hasMatch() || (t.startsWith(u'-') && minimum() >= 0))
        return QValidator::Invalid;
    const std::optional<qint64> cents = core::ParseMoneyCents(t);
    if (!cents)
        return QValidator::Intermediate;
    const double amount = double(*cents) / 100.0;
    if (amount > maximum())
        return QValidator::Invalid;
    return amount < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
}

// Unparseable text leaves the current value in place.
double MoneySpinBox::valueFromText(const QString &text) const
{
    const std::optional<qint64> cents = core::ParseMoneyCents(amountText(text));
    return cents ? double(*cents) / 100.0 : value();
}

QString MoneySpinBox::textFromValue(double value) const
{
    QString text = QString::number(value, 'f', decimals());
    return text.replace(u'.', locale().decimalPoint());
}

} // namespace zirmel::ui
