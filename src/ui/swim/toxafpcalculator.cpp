// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/toxafpcalculator.h"

#include "core/oxainifile.h"
#include "swim/oxapointsips.h"
#include "swim/oxapointtables.h"
#include "swim/oxatimeconverter.h"
#include "swim/swimcodes.h"
#include "ui/common/formfields.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/swim/timeedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace zirmel::ui {

using fields::label;
using fields::tagged;

namespace {

// Width of the style column: the sex column starts this many pixels after the end of the first
// column.
constexpr int secondColumnWidth = 120;
// Width of each of the two right-aligned columns at the right edge, which hold the time and the
// points, or the given and the converted time; the sex column gets whatever lies between the style
// column and them.
constexpr int pointsColumnWidth = 60;

// Paints a result line "table;style;sex;time;points" in columns: the first three left-aligned
// from the left edge, the time right-aligned 60 pixels before the right edge, the points at it.
class ResultLineDelegate : public QStyledItemDelegate
{
public:
    // Keeps the address of the dialog's first-column width rather than a copy, so a wider label
    // added later moves the columns on the next paint without the delegate being told.
    ResultLineDelegate(const int *firstColumn, QObject *parent) : QStyledItemDelegate(parent), m_firstColumn(firstColumn)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStringList fields = opt.text.split(u';');
        // With the text cleared, the style paints only the item's background, selection and focus;
        // the fields are then drawn by hand, so the raw semicolon-joined line never shows.
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        // Worked example: an item rect 400 pixels wide at x 0 gives r from 2 to 397; with a first
        // column of 50, style runs 52..172, sex 172..277, time 277..337 and points 337..397.
        const QRect r = opt.rect.adjusted(2, 0, -2, 0);
        const int x1 = r.left() + *m_firstColumn;
        const int x2 = x1 + secondColumnWidth;
        // Skips a field the line does not have, and a column of zero or negative width, which
        // happens when the list is narrower than the fixed columns need.
        auto draw = [&](int i, int left, int right, Qt::Alignment align) {
            if (i < fields.size() && right > left)
                painter->drawText(QRect(left, r.top(), right - left, r.height()), int(align | Qt::AlignVCenter),
                                  fields.at(i));
        };
        draw(0, r.left(), x1, Qt::AlignLeft);
        draw(1, x1, x2, Qt::AlignLeft);
        draw(2, x2, r.right() - 2 * pointsColumnWidth, Qt::AlignLeft);
        draw(3, r.right() - 2 * pointsColumnWidth, r.right() - pointsColumnWidth, Qt::AlignRight);
        draw(4, r.right() - pointsColumnWidth, r.right(), Qt::AlignRight);
        painter->restore();
    }

private:
    // Points into the dialog, which also holds the list that parents this delegate.
    const int *m_firstColumn;
};

// Packs a table id and a pool code into one combo data value: table 2002 in pool 1 gives 20021.
// Keys stay distinct only while pool codes are below 10.
constexpr int entryKey(int tableId, int pool)
{
    return tableId * 10 + pool;
}

} // namespace

// The lists are filled before the stored choices are loaded, so a saved table or style finds its
// item; the final tableChosen builds m_table from whatever entry ended up current, also when no
// index change fired after loading.
TOxaFPCalculator::TOxaFPCalculator(QWidget *parent) : TOxaForm(parent)
{
    setObjectName(QStringLiteral("OxaFPCalculator"));
    setWindowTitle(QStringLiteral("Punkterechner"));
    buildControls();
    fillTables();
    fillStyles();
    if (core::TOxaIniFile *ini = core::globalSettings())
        loadTaggedControls(*ini, formClassName(this), 1);
    tableChosen();
}

TOxaFPCalculator::~TOxaFPCalculator() = default;

// Runs before the lists are filled, so the table box's index signal is already connected to
// tableChosen when fillTables adds its items.
void TOxaFPCalculator::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    m_tableBox = tagged(new QComboBox, QStringLiteral("CbxTable"));
    m_tableBox->setProperty("storesNumber", true);
    m_styleBox = tagged(new QComboBox, QStringLiteral("CbxStyle"));
    m_styleBox->setProperty("storesNumber", true);
    m_sexBox = tagged(new QComboBox, QStringLiteral("CbxSex"));
    m_sexBox->setProperty("storesNumber", true);
    grid->addWidget(label(QStringLiteral("LblTable"), QStringLiteral("&Punktetabelle:"), m_tableBox), 0, 0);
    grid->addWidget(m_tableBox, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("LblStyle"), QStringLiteral("&Schwimmart:"), m_styleBox), 1, 0);
    grid->addWidget(m_styleBox, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("LblSex"), QStringLiteral("&Geschlecht:"), m_sexBox), 2, 0);
    grid->addWidget(m_sexBox, 2, 1, 1, 3);

    // Item positions match the Mode values, so itemIndex() compares directly against PointsForTime
    // and TimeForPoints.
    m_mode = tagged(new RadioGroup(QStringLiteral("Berechnen")), QStringLiteral("RgpCalc"));
    m_mode->setItems({QStringLiteral("Punkte aus der Zeit"), QStringLiteral("Zeit aus den Punkten")});
    m_mode->setItemIndex(PointsForTime);
    grid->addWidget(m_mode, 3, 0, 2, 2);

    m_time = new TimeEdit(false);
    m_time->setObjectName(QStringLiteral("ETime"));
    m_time->setToolTip(QStringLiteral("Zeit, z.B. 1:02.34"));
    m_points = new QLineEdit;
    m_points->setObjectName(QStringLiteral("EPoints"));
    // Points are whole numbers up to 99999; an empty field reads as 0, which calculate refuses.
    m_points->setValidator(new QIntValidator(0, 99999, m_points));
    m_points->setToolTip(QStringLiteral("Punkte"));
    grid->addWidget(label(QStringLiteral("LblTime"), QStringLiteral("&Zeit:"), m_time), 3, 2);
    grid->addWidget(m_time, 3, 3);
    grid->addWidget(label(QStringLiteral("LblPoints"), QStringLiteral("P&unkte:"), m_points), 4, 2);
    grid->addWidget(m_points, 4, 3);
    // Typing in one of the two fields says what is to be computed.
    connect(m_time, &QLineEdit::textEdited, this, [this] { m_mode->setItemIndex(PointsForTime); });
    connect(m_points, &QLineEdit::textEdited, this, [this] { m_mode->setItemIndex(TimeForPoints); });

    auto *convertBox = new QGroupBox(QStringLiteral("Bahnlänge umrechnen"));
    convertBox->setObjectName(QStringLiteral("GrpConvert"));
    auto *convertRow = new QHBoxLayout(convertBox);
    m_poolFrom = tagged(new QComboBox, QStringLiteral("CbxPoolFrom"));
    m_poolTo = tagged(new QComboBox, QStringLiteral("CbxPoolTo"));
    // Both pool boxes get the same list, with each item's position as its data, so a pool code
    // equals its index; the two setCurrentIndex calls below rely on that.
    for (QComboBox *box : {m_poolFrom, m_poolTo}) {
        box->setProperty("storesNumber", true);
        const QStringList pools = swim::PoolChoices(false, false);
        for (int pool = 0; pool < pools.size(); ++pool)
            box->addItem(pools.at(pool), pool);
    }
    m_poolFrom->setCurrentIndex(swim::Pool25m);
    m_poolTo->setCurrentIndex(swim::Pool50m);
    auto *convertButton = new QPushButton(QStringLiteral("Umrechnen"));
    convertButton->setObjectName(QStringLiteral("BtnConvert"));
    // Only Berechnen is the default button, so Enter in a field calculates and never converts,
    // clears or closes.
    convertButton->setAutoDefault(false);
    convertRow->addWidget(label(QStringLiteral("LblPoolFrom"), QStringLiteral("von"), m_poolFrom));
    convertRow->addWidget(m_poolFrom);
    convertRow->addWidget(label(QStringLiteral("LblPoolTo"), QStringLiteral("nach"), m_poolTo));
    convertRow->addWidget(m_poolTo);
    convertRow->addStretch(1);
    convertRow->addWidget(convertButton);
    layout->addWidget(convertBox);
    connect(convertButton, &QPushButton::clicked, this, &TOxaFPCalculator::convert);

    m_results = new QListWidget;
    m_results->setObjectName(QStringLiteral("LbxResults"));
    m_results->setItemDelegate(new ResultLineDelegate(&m_firstColumn, m_results));
    layout->addWidget(m_results, 1);

    auto *buttons = new QHBoxLayout;
    auto *calc = new QPushButton(QStringLiteral("Berechnen"));
    calc->setObjectName(QStringLiteral("BtnCalc"));
    calc->setDefault(true);
    auto *clear = new QPushButton(QStringLiteral("Liste leeren"));
    clear->setObjectName(QStringLiteral("BtnClear"));
    clear->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("Schliessen"));
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setAutoDefault(false);
    buttons->addWidget(calc);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Enter in a field presses the default button; Escape closes the dialog.
    connect(calc, &QPushButton::clicked, this, &TOxaFPCalculator::calculate);
    connect(clear, &QPushButton::clicked, m_results, &QListWidget::clear);
    connect(close, &QPushButton::clicked, this, &TOxaFPCalculator::reject);
    connect(m_tableBox, &QComboBox::currentIndexChanged, this, &TOxaFPCalculator::tableChosen);
    resize(520, 420);
}

void TOxaFPCalculator::fillTables()
{
    // m_entries must be set before the first addItem: adding to an empty box makes item 0 current
    // and fires tableChosen, which indexes m_entries by the box's index. Items and entries share
    // positions.
    m_entries = swim::CalculatorTables();
    for (const swim::CalculatorTable &e : std::as_const(m_entries))
        m_tableBox->addItem(e.text, entryKey(e.tableId, e.pool));
    // The newest IPS table of the predecessor's choice: 2002 short course.
    if (!selectTable(2002, swim::Pool25m))
        m_tableBox->setCurrentIndex(0);
}

// Style items carry the event's 25 m slot as data, and style() maps a slot back to its record; sex
// items carry the sex codes that sex() returns.
void TOxaFPCalculator::fillStyles()
{
    for (const swim::StyleRecord &style : swim::TOxaPointsIPS::Events())
        m_styleBox->addItem(swim::StyleName(style), swim::TOxaPointsIPS::Slot(style, swim::Pool25m));
    m_sexBox->addItem(swim::SexName(swim::Men), swim::Men);
    m_sexBox->addItem(swim::SexName(swim::Women), swim::Women);
}

// An index outside m_entries, such as -1 for an empty box, swaps in a table built from an empty
// TOxaPointTableInfo instead of keeping the previous one.
void TOxaFPCalculator::tableChosen()
{
    const int index = m_tableBox->currentIndex();
    if (index < 0 || index >= m_entries.size()) {
        m_table = swim::TOxaPointTableInfo{}.instantiate();
        return;
    }
    m_table = m_entries.at(index).instantiate();
}

bool TOxaFPCalculator::selectTable(int tableId, int pool)
{
    const int index = m_tableBox->findData(entryKey(tableId, pool));
    if (index < 0)
        return false;
    m_tableBox->setCurrentIndex(index);
    return true;
}

bool TOxaFPCalculator::selectStyle(const swim::StyleRecord &wanted)
{
    const int index = m_styleBox->findData(swim::TOxaPointsIPS::Slot(wanted, swim::Pool25m));
    // A style whose slot is 0 is refused even when an item with data 0 exists.
    if (index < 0 || swim::TOxaPointsIPS::Slot(wanted, swim::Pool25m) == 0)
        return false;
    m_styleBox->setCurrentIndex(index);
    return true;
}

void TOxaFPCalculator::selectSex(int sex)
{
    const int index = m_sexBox->findData(sex);
    if (index >= 0)
        m_sexBox->setCurrentIndex(index);
}

void TOxaFPCalculator::setMode(Mode mode)
{
    m_mode->setItemIndex(mode);
}

// Maps the current slot back to its event by scanning the events; when no slot matches, for
// example with an empty box whose data reads as 0, a default StyleRecord comes back.
swim::StyleRecord TOxaFPCalculator::style() const
{
    const QList<swim::StyleRecord> events = swim::TOxaPointsIPS::Events();
    const int slot = m_styleBox->currentData().toInt();
    for (const swim::StyleRecord &s : events)
        if (swim::TOxaPointsIPS::Slot(s, swim::Pool25m) == slot)
            return s;
    return {};
}

int TOxaFPCalculator::sex() const
{
    return m_sexBox->currentData().toInt();
}

// Nothing is computed without a table entry. Points not above 0, or a time that is not real, put
// the focus back on that field and add no line; otherwise the computed value fills the other field
// and a line goes on top of the list.
void TOxaFPCalculator::calculate()
{
    const int index = m_tableBox->currentIndex();
    if (index < 0 || index >= m_entries.size())
        return;
    const swim::StyleRecord s = style();
    swim::SwimTime time = swim::NoTime;
    int points = 0;
    if (m_mode->itemIndex() == TimeForPoints) {
        // Text that is not a number converts to 0 and is refused below, as is an empty field.
        points = m_points->text().trimmed().toInt();
        if (points <= 0) {
            m_points->setFocus();
            return;
        }
        time = m_table->TimeForPoints(s, sex(), points, 99);
        // Keeps the field's pool and switches it to the wide form when the time exceeds
        // NarrowEditMax.
        m_time->setValue(time);
    } else {
        time = m_time->value();
        if (!swim::IsRealTime(time)) {
            m_time->setFocus();
            return;
        }
        points = m_table->Points(s, sex(), time, 99);
        m_points->setText(QString::number(points));
    }
    // Fields in delegate order: table label, style, sex, the time without surrounding blanks, and
    // the points with the Pt. suffix.
    addResultLine({m_entries.at(index).label, swim::StyleName(s), swim::SexName(sex()),
                   swim::FormatSwimTime(time, true).trimmed(), QStringLiteral("%1 Pt.").arg(points)});
}

// Works on the time field whatever the mode; a time that is not real gets the focus and no line.
// The fourth field holds the given time and the fifth the converted one, where calculate puts time
// and points.
void TOxaFPCalculator::convert()
{
    const swim::SwimTime time = m_time->value();
    if (!swim::IsRealTime(time)) {
        m_time->setFocus();
        return;
    }
    const int from = m_poolFrom->currentData().toInt();
    const int to = m_poolTo->currentData().toInt();
    swim::TOxaTimeConverter converter;
    converter.setSex(sex());
    const swim::SwimTime converted = converter.Convert(style(), time, from, to);
    addResultLine({swim::PoolShortText(from) + QStringLiteral("→") + swim::PoolShortText(to),
                   swim::StyleName(style()), swim::SexName(sex()), swim::FormatSwimTime(time, true).trimmed(),
                   swim::FormatSwimTime(converted, true).trimmed()});
}

void TOxaFPCalculator::addResultLine(const QStringList &fields)
{
    // The first column grows to the widest label seen plus 8 pixels and never shrinks, not even
    // after the list is cleared: labels of 90 and then 70 pixels leave it at 98.
    m_firstColumn = std::max(m_firstColumn, m_results->fontMetrics().horizontalAdvance(fields.value(0)) + 8);
    m_results->insertItem(0, fields.join(u';'));
    // Repaints the lines already shown, since a wider first column moves their fields too.
    m_results->viewport()->update();
}

// The close button and Escape both end in done, so the choices are saved on every way out before
// the dialog closes.
void TOxaFPCalculator::done(int result)
{
    if (core::TOxaIniFile *ini = core::globalSettings())
        saveTaggedControls(*ini, formClassName(this), 1);
    TOxaForm::done(result);
}

} // namespace zirmel::ui
