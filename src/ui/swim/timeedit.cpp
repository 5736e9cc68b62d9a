// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/timeedit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zirmel::ui {

namespace {

// Digits, the separators ParseSwimTime knows, blanks, the "*" of hundredths not given, and in an
// entry-time field one pool letter at the end.
const QRegularExpression &timePattern(bool withPool)
{
    static const QRegularExpression plain(QStringLiteral("[0-9:.,* ]*"));
    static const QRegularExpression pool(QStringLiteral("[0-9:.,* ]*[SLYsly]? *"));
    return withPool ? pool : plain;
}

} // namespace

TimeEdit::TimeEdit(bool withPool, QWidget *parent) : QLineEdit(parent), m_withPool(withPool)
{
    setValidator(new QRegularExpressionValidator(timePattern(withPool), this));
    // Room for a time typed with a few blanks too many; the form itself needs 8 or 10.
    setMaxLength(16);
    connect(this, &QLineEdit::editingFinished, this, &TimeEdit::normalise);
}

QString TimeEdit::normalisedText() const
{
    QString timePart = text();
    int pool = 0;
    if (m_withPool) {
        // The letter is the last thing typed; the time is what stands before it.
        const QString trimmed = timePart.trimmed();
        if (!trimmed.isEmpty() && trimmed.back().isLetter()) {
            pool = swim::EntryTimePoolFromLetter(trimmed.back());
            timePart = trimmed.chopped(1);
        }
    }
    const swim::SwimTime time = swim::ParseSwimTime(timePart.trimmed());
    return swim::TimeEditText(time, m_withPool ? pool : -1);
}

swim::SwimTime TimeEdit::value() const
{
    return swim::ParseTimeEditText(normalisedText()).time;
}

int TimeEdit::entryTimePool() const
{
    return m_withPool ? swim::ParseTimeEditText(normalisedText()).entryTimePool : 0;
}

void TimeEdit::setValue(swim::SwimTime time, int entryTimePool)
{
    if (time > swim::NarrowEditMax)
        setWide(true);
    const QString t = swim::TimeEditText(time, m_withPool ? entryTimePool : -1);
    if (t != text())
        setText(t);
}

void TimeEdit::normalise()
{
    const swim::TimeEditValue v = swim::ParseTimeEditText(normalisedText());
    setValue(v.time, v.entryTimePool);
    emit valueEdited();
}

void TimeEdit::setWide(bool wide)
{
    if (m_wide == wide)
        return;
    m_wide = wide;
    updateGeometry();
}

QSize TimeEdit::sizeHint() const
{
    // The narrow form is made for " 9:59.99", the wide one for "99:59.99"; a pool letter needs
    // two more places.
    QString sample = m_wide ? QStringLiteral("99:59.99") : QStringLiteral("9:59.99");
    if (m_withPool)
        sample += QStringLiteral(" L");
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    const int width = fontMetrics().horizontalAdvance(sample + u' ') + margins.left() + margins.right() + 4;
    const QSize contents(width, fontMetrics().height());
    const int styled = style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
    return QSize(styled, QLineEdit::sizeHint().height());
}

QSize TimeEdit::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace zirmel::ui
