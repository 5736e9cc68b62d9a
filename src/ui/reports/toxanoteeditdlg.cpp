// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/toxanoteeditdlg.h"

#include "reports/detail/reportmath.h"
#include "reports/reportsurface.h"
#include "ui/reports/untranslated.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

namespace zirmel::ui {

using reports::detail::mulDiv;

// The variable-font button is checked before the toggled handlers are connected, so construction
// never calls setFixedFont and the editor keeps the dialog font. NoWrap keeps one text block per
// shown line, which updateCaret relies on.
ToxaNoteEditDlg::ToxaNoteEditDlg(QWidget *parent) : TOxaForm(parent)
{
    setWindowTitle(QString());
    // Sized by its text each time and centred on its owner; nothing to remember.
    behaviour().autoSavePlacement = false;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("MemText"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_edit, 1);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("PnlBottom"));
    auto *bar = new QHBoxLayout(m_bar);
    auto *fontLabel = new QLabel(QStringLiteral("Schriftart:"), m_bar);
    fontLabel->setObjectName(QStringLiteral("LblFont"));
    m_fix = new QRadioButton(QStringLiteral("Fi&x"), m_bar);
    m_fix->setObjectName(QStringLiteral("RbFix"));
    m_variable = new QRadioButton(QStringLiteral("&Variable"), m_bar);
    m_variable->setObjectName(QStringLiteral("RbVariable"));
    auto *group = new QButtonGroup(this);
    group->addButton(m_fix);
    group->addButton(m_variable);
    m_variable->setChecked(true);
    m_close = new QPushButton(QStringLiteral("Schliessen"), m_bar);
    m_close->setObjectName(QStringLiteral("BtnClose"));
    m_caret = new Untranslated<QLabel>(m_bar);
    m_caret->setObjectName(QStringLiteral("LblCaret"));
    bar->addWidget(fontLabel);
    bar->addWidget(m_fix);
    bar->addWidget(m_variable);
    bar->addStretch();
    bar->addWidget(m_close);
    bar->addWidget(m_caret);
    layout->addWidget(m_bar);

    // Only the button turning on acts; the partner's toggle to off is ignored, so each switch sets
    // the font once.
    connect(m_fix, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setFixedFont(true);
    });
    connect(m_variable, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setFixedFont(false);
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, &ToxaNoteEditDlg::updateCaret);
    // Both signals are needed because typing can change the line count without a cursor move being
    // the point.
    connect(m_edit, &QPlainTextEdit::textChanged, this, &ToxaNoteEditDlg::updateCaret);
    updateCaret();
}

// A single function-local static is shared by all editors. It is returned by reference so callers
// can both read and store the choice.
bool &ToxaNoteEditDlg::lastFontFixed()
{
    static bool fixed = false;
    return fixed;
}

// The TypeWriter hint lets a monospace face stand in when the mapped family is missing, and the
// point size follows the dialog font. A direct call checks the radio button, whose handler runs
// this once more; that second run finds the button already checked and goes no further.
void ToxaNoteEditDlg::setFixedFont(bool fixed)
{
    if (fixed) {
        QFont font(reports::mappedFontFamily(QStringLiteral("Courier New")));
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSize(QWidget::font().pointSize());
        m_edit->setFont(font);
        m_fix->setChecked(true);
    } else {
        m_edit->setFont(QWidget::font());
        m_variable->setChecked(true);
    }
    m_edit->setFocus();
}

bool ToxaNoteEditDlg::fixedFont() const
{
    return m_fix->isChecked();
}

// The size is 7.1 px per column plus 16, and 14.6 px per row plus the bar, at 96 dpi, then scaled
// by the logical dpi (96 when it reports none). For example, 80 columns at 96 dpi gives 568 + 16 =
// 584 px, and at 144 dpi 876 px. 25 rows give 365 px plus the bar height before scaling.
void ToxaNoteEditDlg::setTextSize(int columns, int rows)
{
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    m_client = QSize(mulDiv(mulDiv(columns, 71, 10) + 16, dpi, 96),
                     mulDiv(mulDiv(rows, 146, 10) + m_bar->sizeHint().height(), dpi, 96));
    resize(m_client);
}

// Trailing empty lines are not counted: "a\nb\n" counts 2 lines and an empty text counts 0. Line
// and column are the cursor's block number and position in its block, plus 1.
void ToxaNoteEditDlg::updateCaret()
{
    const QTextCursor cursor = m_edit->textCursor();
    QStringList lines = m_edit->toPlainText().split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_caret->setText(QStringLiteral("%1/%2 - %3")
                         .arg(cursor.blockNumber() + 1)
                         .arg(cursor.positionInBlock() + 1)
                         .arg(lines.size()));
}

void ToxaNoteEditDlg::showEvent(QShowEvent *event)
{
    // Without a parent the position is left as the base class set it.
    TOxaForm::showEvent(event);
    // Centred on the window that opened it, never where an earlier editor stood.
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

// The dialog is modal and its result is ignored. Text and font choice are always written back,
// even after Esc. The text is set before the font so the font applies to the loaded text.
void ToxaNoteEditDlg::EditNote(int columns, int rows, bool &fixFont, QString &text, const QString &caption,
                               QWidget *parent)
{
    ToxaNoteEditDlg dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setTextSize(columns, rows);
    dialog.m_edit->setPlainText(text);
    dialog.setFixedFont(fixFont);
    dialog.exec();
    fixFont = dialog.fixedFont();
    text = dialog.m_edit->toPlainText();
}

} // namespace zirmel::ui
