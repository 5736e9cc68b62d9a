// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/toxaflangselect.h"

#include "core/language.h"
#include "core/inifilebase.h"
#include "core/textids.h"

#include <QCollator>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace zirmel::ui {

namespace {

// How a flag is drawn: stripes from top to bottom, stripes from left to right, or a field with a
// cross.
enum Layout { Horizontal, Vertical, NordicCross };

struct Flag
{
    Layout layout;
    // For a cross the first colour fills the field, the second is the cross and an optional third
    // is a wider cross drawn beneath it as a border.
    QList<QColor> colours; // stripes, or for a cross: field, cross, (border)
};

// Draws the flag for a language index into r; the table's order follows the language indices. An
// index outside the table gives a light grey rectangle.
void drawFlag(QPainter &p, const QRect &r, int index)
{
    const QColor red(0xD5, 0x2B, 0x1E), white(Qt::white), blue(0x00, 0x38, 0xA8), green(0x00, 0x8C, 0x45),
        black(Qt::black), gold(0xFF, 0xCE, 0x00), yellow(0xFE, 0xCC, 0x02), navy(0x01, 0x21, 0x69);
    const Flag flags[] = {
        {NordicCross, {red, white}},              // ch (drawn centred below)
        {Horizontal, {black, red, gold}},         // de
        {Vertical, {blue, white, red}},           // fr
        {Horizontal, {red, white, red, white, red, white, red}}, // us
        {Vertical, {green, white, red}},          // it
        {Horizontal, {red, white, blue}},         // nl
        {Horizontal, {red, yellow, yellow, red}}, // es
        {Horizontal, {white, blue, red}},         // ru
        {NordicCross, {red, white}},              // dk
        {Horizontal, {white, red}},               // pl
        {Vertical, {green, green, red, red, red}}, // pt
        {NordicCross, {white, blue}},             // fi
        {NordicCross, {blue, red, white}},        // is
        {NordicCross, {blue, yellow}},            // se
        {NordicCross, {red, blue, white}},        // no
        {Horizontal, {red, white, red}},          // at
        {Vertical, {red, white, white, red}},     // ca
        {Horizontal, {red, white, green}},        // hu
        {Horizontal, {white, red}},               // cz
        {Horizontal, {white, blue, red}},         // si
        {Horizontal, {red, white, blue}},         // hr
        {Horizontal, {red}},                      // tr
        {Vertical, {green, white, red}},          // mx
        {NordicCross, {navy, red, white}},        // uk
    };
    if (index < 0 || index >= int(std::size(flags))) {
        p.fillRect(r, Qt::lightGray);
        return;
    }
    const Flag &f = flags[index];
    const int n = int(f.colours.size());
    if (f.layout == Horizontal || f.layout == Vertical) {
        for (int i = 0; i < n; ++i) {
            // Band i runs from extent*i/n to extent*(i+1)/n, so rounding is spread over the bands
            // and they tile r exactly. With height 12 and n 7 the bounds are 0,1,3,5,6,8,10,12,
            // giving bands of 1,2,2,1,2,2,2 pixels.
            QRect band = f.layout == Horizontal
                             ? QRect(r.left(), r.top() + r.height() * i / n, r.width(), r.height() * (i + 1) / n - r.height() * i / n)
                             : QRect(r.left() + r.width() * i / n, r.top(), r.width() * (i + 1) / n - r.width() * i / n, r.height());
            p.fillRect(band, f.colours.at(i));
        }
        // Extras over the stripes for individual indices. Index 3 gets a rectangle of 2/5 width
        // and 4/7 height in the top-left corner; for 18 x 12 that is 7 x 6.
        if (index == 3) // the canton of the stars
            p.fillRect(QRect(r.left(), r.top(), r.width() * 2 / 5, r.height() * 4 / 7), navy);
        // A triangle from the left edge to the middle of the flag, drawn with no outline.
        if (index == 18) { // the wedge
            QPolygon wedge({r.topLeft(), QPoint(r.left() + r.width() / 2, r.center().y()), r.bottomLeft()});
            p.setBrush(blue);
            p.setPen(Qt::NoPen);
            p.drawPolygon(wedge);
        }
        // A dot of radius 3 at two fifths of the width on the middle line.
        if (index == 21) {
            p.setBrush(white);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPoint(r.left() + r.width() * 2 / 5, r.center().y()), 3, 3);
        }
        return;
    }
    p.fillRect(r, f.colours.at(0));
    // The Swiss cross and the British one are centred, the Nordic crosses sit towards the hoist.
    const int cx = index == 0 || index == 23 ? r.center().x() : r.left() + r.width() * 3 / 8;
    const int arm = index == 0 ? 2 : 1;
    // A bordered cross is first drawn 2 pixels wider in the border colour, so 1 pixel of border
    // shows on each side of the cross.
    if (f.colours.size() > 2) {
        p.fillRect(QRect(cx - arm - 1, r.top(), 2 * arm + 3, r.height()), f.colours.at(2));
        p.fillRect(QRect(r.left(), r.center().y() - arm - 1, r.width(), 2 * arm + 3), f.colours.at(2));
    }
    // Index 0 gets a free-standing cross: a vertical bar 3 pixels wide inset 2 pixels top and
    // bottom, and a horizontal bar 9 pixels wide. Its field has no border colour.
    if (index == 0) {
        p.fillRect(QRect(cx - 1, r.top() + 2, 3, r.height() - 4), f.colours.at(1));
        p.fillRect(QRect(cx - 4, r.center().y() - 1, 9, 3), f.colours.at(1));
        return;
    }
    p.fillRect(QRect(cx - arm, r.top(), 2 * arm + 1, r.height()), f.colours.at(1));
    p.fillRect(QRect(r.left(), r.center().y() - arm, r.width(), 2 * arm + 1), f.colours.at(1));
}

} // namespace

QPixmap languageFlag(int index)
{
    // The pixmap is cleared to transparent before drawing.
    QPixmap pm(18, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawFlag(p, QRect(0, 0, 18, 12), index);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::NoBrush);
    // With a 1-pixel pen, the rectangle 0,0 to 17,11 outlines the outermost pixels of the 18 x 12
    // pixmap.
    p.drawRect(QRect(0, 0, 17, 11));
    return pm;
}

ToxaFLangSelect::ToxaFLangSelect(core::TLanguage &language, core::IniFileBase &settings, QWidget *parent)
    : TOxaForm(parent), m_language(language), m_settings(settings)
{
    setObjectName(QStringLiteral("oxaFLangSelect"));
    setWindowTitle(QStringLiteral("Sprache auswählen"));
    auto *grid = new QGridLayout(this);
    // Creates a labelled combo box in the given grid row; the label's buddy is its box, so a
    // mnemonic in the label text focuses that box. It returns both widgets.
    auto addList = [&](const QString &name, const QString &labelName, const QString &text, int row) {
        auto *box = new QComboBox(this);
        box->setObjectName(name);
        box->setIconSize(QSize(18, 12));
        auto *label = new QLabel(text, this);
        label->setObjectName(labelName);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        return std::make_pair(box, label);
    };
    m_screen = addList(QStringLiteral("LbxLanguage"), QStringLiteral("LblLanguage"),
                       QStringLiteral("Sprache Bildschirmanzeige:"), 0).first;
    m_print = addList(QStringLiteral("LbxPrnLanguage"), QStringLiteral("LblPrnLanguage"),
                      QStringLiteral("Sprache für Ausdrucke:"), 1).first;
    const auto help = addList(QStringLiteral("LbxHlpLanguage"), QStringLiteral("LblHlpLanguage"),
                              QStringLiteral("Sprache für Hilfeanzeige:"), 2);
    m_help = help.first;
    m_helpLabel = help.second;
    auto *note = new QLabel(QStringLiteral("Die neuegewählte Sprache wird erst beim nächsten Neustart des "
                                           "Programmes überall korrekt verwendet."),
                            this);
    note->setObjectName(QStringLiteral("LblNote"));
    note->setWordWrap(true);
    grid->addWidget(note, 3, 0, 1, 2);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ToxaFLangSelect::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ToxaFLangSelect::reject);
    grid->addWidget(buttons, 4, 0, 1, 2);

    // Each list starts on the language now in use; help entries are drawn from help files, the
    // others from language files.
    fill(m_screen, false, m_language.ScreenLanguage);
    fill(m_print, false, m_language.PrintLanguage);
    fill(m_help, true, m_language.HelpLanguage);
    // The help list is not offered: the program has no help files of its own.
    m_help->hide();
    m_helpLabel->hide();
    setFixedWidth(370);
}

// Lists only the languages whose file exists, each named from the semicolon-separated language
// names text at its index. When the name is missing or blank, the language code is used instead.
void ToxaFLangSelect::fill(QComboBox *box, bool helpFiles, int current)
{
    const QStringList names = m_language.GetText(core::text::LanguageNames).split(u';');
    struct Item
    {
        QString name;
        int index;
    };
    QList<Item> items;
    // AutoLanguage bounds the loop, so only the indices below it are offered.
    for (int i = 0; i < core::TLanguage::AutoLanguage; ++i) {
        const QString file = helpFiles ? m_language.HelpFileName(i) : m_language.LanguageFileName(i);
        if (!QFileInfo::exists(file))
            continue;
        const QString name = names.value(i).trimmed();
        items.append({name.isEmpty() ? core::TLanguage::languageCode(i) : name, i});
    }
    // Sorting is case-insensitive and follows the locale's collation, so the box order can differ
    // from the index order. Each item keeps its index as item data.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(items.begin(), items.end(), [&collator](const Item &a, const Item &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    box->clear();
    for (const Item &item : items)
        box->addItem(QIcon(languageFlag(item.index)), item.name, item.index);
    // When the current language has no file, findData gives -1 and the box is left with no
    // selection.
    box->setCurrentIndex(box->findData(current));
}

void ToxaFLangSelect::accept()
{
    const QString config = QStringLiteral("Config");
    // -1 stands for no screen language chosen; nothing is written for it, and the fallback
    // language is loaded instead.
    const int screen = m_screen->currentIndex() >= 0 ? m_screen->currentData().toInt() : -1;
    {
        // The writes are grouped in one batch, whose scope ends before the language is loaded.
        const core::IniFileBase::Batch batch(m_settings);
        if (screen >= 0)
            m_settings.writeInteger(config, QStringLiteral("lbxLanguage"), screen);
        if (m_print->currentIndex() >= 0) {
            m_language.PrintLanguage = m_print->currentData().toInt();
            m_settings.writeInteger(config, QStringLiteral("lbxPrnLanguage"), m_language.PrintLanguage);
        }
        if (m_help->currentIndex() >= 0) {
            // The help language is written as it stands after the setter, not as read from the
            // box.
            m_language.SetHelpLanguage(m_help->currentData().toInt());
            m_settings.writeInteger(config, QStringLiteral("lbxHlpLanguage"), m_language.HelpLanguage);
        }
    }
    // Only the screen language is loaded right away, and only when it differs from the one in use.
    const int wanted = screen >= 0 ? screen : core::TLanguage::FallbackLanguage;
    if (wanted != m_language.ScreenLanguage)
        m_language.LoadLanguage(wanted, true);
    QDialog::accept();
}

} // namespace zirmel::ui
