// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfmeetbrowse.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "ui/meets/tfmeet.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace zirmel::ui {

// Shows TblMeetsShow in a search list of number, date, place, pool and name, with the current
// meet's name in a label below. New, edit and delete go through the meet panel on TblMeetsShow
// with the general page only; they do nothing once the panel is gone and stay unset without a
// panel. The sort button toggles between date and number order. In number order the base list
// searches MEETSID; in date order eventFilter collects digits and separators, and locateDateText
// jumps to the first meet on or after the typed date.
TFMeetBrowse::TFMeetBrowse(db::TDmoClub &dm, TFMeet *panel, QWidget *parent) : TOxaFBrowseDataSet(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FMeetBrowse"));
    setWindowTitle(QStringLiteral("Veranstaltungen"));
    db::TOxaADOTable &meets = m_dm.TblMeetsShow();
    setDataSet(&meets);
    setKeyField(QStringLiteral("MEETSID"));
    setSearchAllowed(true);
    setColumns({{QStringLiteral("MEETSID"), QStringLiteral("Nr.")},
                {QStringLiteral("DateDisplay"), QStringLiteral("Datum")},
                {QStringLiteral("PlaceDisplay"), QStringLiteral("Ort")},
                {QStringLiteral("PoolDisplay"), QStringLiteral("Bahn")},
                {QStringLiteral("NAME"), QStringLiteral("Name")}});
    onSort = [this] { setNumberOrder(!m_numberOrder); };
    if (panel) {
        QPointer<TFMeet> p(panel);
        onNew = [this, p] {
            if (p)
                p->newMeet(false, &m_dm.TblMeetsShow());
        };
        onEdit = [this, p] {
            if (p)
                p->editMeet(false, &m_dm.TblMeetsShow());
        };
        onDelete = [this, p] {
            if (p)
                p->deleteMeet(&m_dm.TblMeetsShow());
        };
    }
    m_meetName = new QLabel;
    m_meetName->setObjectName(QStringLiteral("LblMeetName"));
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->addWidget(m_meetName);
    connect(&meets, &db::DataSet::currentChanged, this, &TFMeetBrowse::updateLabels);
    connect(&meets, &db::DataSet::resetDone, this, &TFMeetBrowse::updateLabels);
    // Installed after the list's own filter, so it sees the keys first: in date order the typed
    // text is a date, not a prefix.
    grid()->installEventFilter(this);
    setNumberOrder(false);
    updateButtons();
}

void TFMeetBrowse::setNumberOrder(bool on)
{
    m_numberOrder = on;
    db::TOxaADOTable &meets = m_dm.TblMeetsShow();
    if (meets.isOpen())
        if (core::Status st = meets.setIndexName(on ? QStringLiteral("PRIMARYKEY") : QStringLiteral("MEETDATE")); !st)
            core::ShowStatusError(st.error().message);
    // An empty search field in date order leaves typed searching to eventFilter.
    setSearchField(on ? QStringLiteral("MEETSID") : QString());
    // The status text takes entry 2 of the sort names for number order and entry 1 for date order.
    setStatusText(core::GetText(core::text::SortedBy) + core::GetText(core::text::MeetSortOrders, on ? 2 : 1));
    updateLabels();
}

bool TFMeetBrowse::locateDateText(const QString &text)
{
    const std::optional<QDate> date =
        core::ParseDateWith(text, core::shortDateFormat(), core::dateSeparator(), QDate::currentDate().addYears(20));
    db::TOxaADOTable &meets = m_dm.TblMeetsShow();
    // A text that does not parse to a valid date, or a closed table, returns false and leaves the
    // cursor where it is.
    if (!date || !date->isValid() || !meets.isOpen())
        return false;
    const double day = core::DateValue::fromDate(*date).days();
    const int field = meets.fieldIndex(QStringLiteral("MINDATE"));
    // Scans in the table's current order and stops at the first row whose MINDATE is on or after
    // the day; setRecNo counts from 1. When no row qualifies, the cursor stays.
    for (int row = 0; row < meets.recordCount(); ++row)
        if (meets.valueAt(row, field).toDouble() >= day) {
            meets.setRecNo(row + 1);
            return true;
        }
    return false;
}

bool TFMeetBrowse::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid() && event->type() == QEvent::KeyPress && !m_numberOrder) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // The keypad modifier is removed, so keypad digits count like others. Shift is also
        // accepted, for layouts that need it to type '.', '/' or '-'.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && text.size() == 1
            && (text.at(0).isDigit() || text.at(0) == u'.' || text.at(0) == u'/' || text.at(0) == u'-')) {
            addSearchChar(text.at(0));
            locateDateText(searchText());
            // Consumed keys never reach the list's own filter, so in date order they are not used
            // as a text prefix.
            return true;
        }
    }
    return TOxaFBrowseDataSet::eventFilter(watched, event);
}

void TFMeetBrowse::updateLabels()
{
    const db::TOxaADOTable &meets = m_dm.TblMeetsShow();
    // The label is cleared while the table is closed or empty.
    m_meetName->setText(meets.isOpen() && !meets.isEmpty() ? meets.asString(QStringLiteral("NAME")) : QString());
}

} // namespace zirmel::ui
