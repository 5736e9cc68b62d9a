// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfmeeteentry.h"

#include "core/commandset.h"
#include "core/dateformat.h"
#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "meets/entrytexts.h"
#include "meets/meetstate.h"
#include "results/eresultinfo.h"
#include "swim/swimcodes.h"
#include "ui/core/uiservices.h"
#include "ui/members/memberwindows.h"
#include "ui/swim/timeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

// Used as the window's object name and as the settings section under which the three best-time
// pool choices are stored.
const QString section = QStringLiteral("TFMeetEEntry");
// One key per best-time column, in the same order as m_bestPools; each key is also the object name
// of that column's combo box.
const char *const bestKeys[] = {"CBBest1", "CBBest2", "CBBest3"};

// A time that is not real shows as "-", so copyLabelTime only takes labels whose text parses to a
// real time.
QString timeOrDash(swim::SwimTime t)
{
    return swim::IsRealTime(t) ? swim::FormatSwimTime(t).trimmed() : QStringLiteral("-");
}

// Plain clears the style sheet, so a label that was green or red on an earlier fill goes back to
// the default look.
void colour(QLabel *label, meets::LimitColour c)
{
    switch (c) {
    case meets::LimitColour::Plain:
        label->setStyleSheet(QString());
        break;
    case meets::LimitColour::Met:
        label->setStyleSheet(QStringLiteral("color: green; font-weight: bold"));
        break;
    case meets::LimitColour::Missed:
        label->setStyleSheet(QStringLiteral("color: red"));
        break;
    }
}

// The stored index is clamped to the list, so a value past the end selects the last pool and a
// negative one selects the first.
QComboBox *poolChoice(const char *name, int pool)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(swim::PoolChoices(false, false));
    c->setCurrentIndex(qBound(0, pool, c->count() - 1));
    return c;
}

} // namespace

// Builds, from top to bottom, the header labels, the club and pool choices, the scrolling grid of
// event rows, the selection and neighbour buttons, and OK/Cancel. The rows themselves are created
// only by open().
TFMeetEEntry::TFMeetEEntry(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(section);
    auto *layout = new QVBoxLayout(this);
    m_header = new QLabel;
    m_header->setObjectName(QStringLiteral("LblMember"));
    m_registration = new QLabel;
    m_registration->setObjectName(QStringLiteral("LblRegistration"));
    m_meetLine = new QLabel;
    m_meetLine->setObjectName(QStringLiteral("LblMeet"));
    m_entryPeriod = new QLabel;
    m_entryPeriod->setObjectName(QStringLiteral("LblETimeDate"));
    m_correction = new QLabel;
    m_correction->setObjectName(QStringLiteral("LblETimeCorrection"));
    for (QLabel *l : {m_header, m_registration, m_meetLine, m_entryPeriod, m_correction})
        layout->addWidget(l);
    // These two labels are filtered so that a double click on them opens the meet's main data in
    // eventFilter.
    m_entryPeriod->installEventFilter(this);
    m_correction->installEventFilter(this);

    auto *choices = new QHBoxLayout;
    m_club = new QComboBox;
    m_club->setObjectName(QStringLiteral("CbClub"));
    choices->addWidget(m_club, 1);
    const core::IniFileBase *ini = core::globalSettings();
    // The default for column i is pool i, so without stored settings the three columns start on
    // pools 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        const int pool = ini ? ini->readInteger(section, QString::fromLatin1(bestKeys[i]), i) : i;
        m_bestPools[i] = poolChoice(bestKeys[i], pool);
        choices->addWidget(m_bestPools[i]);
        // Changing any best-time pool redraws all rows' bests and limits at once.
        connect(m_bestPools[i], &QComboBox::currentIndexChanged, this, [this] { fillBests(); });
    }
    // Starts on the first pool; open() then sets it to the meet's own pool.
    m_limitPool = poolChoice("CBLimitPool", 0);
    choices->addWidget(m_limitPool);
    connect(m_limitPool, &QComboBox::currentIndexChanged, this, [this] { fillBests(); });
    layout->addLayout(choices);

    m_noEvents = new QLabel;
    m_noEvents->setObjectName(QStringLiteral("LblNoEvents"));
    m_noEvents->hide();
    layout->addWidget(m_noEvents);
    auto *rows = new QWidget;
    m_grid = new QGridLayout(rows);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);

    auto *selection = new QHBoxLayout;
    const struct
    {
        const char *name;
        const char *text;
        meets::MemberEntries::Selection selection;
    } buttons[] = {{"BtnAll", "Alle", meets::MemberEntries::Selection::All},
                   {"BtnNone", "Keine", meets::MemberEntries::Selection::None},
                   {"BtnWithResult", "Alle mit Resultat", meets::MemberEntries::Selection::WithResult},
                   {"BtnWithLimits", "Alle mit Limite", meets::MemberEntries::Selection::WithLimits}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.text));
        button->setObjectName(QString::fromLatin1(b.name));
        // The selection is copied into the lambda so each button keeps its own value after the
        // loop variable is gone.
        const auto sel = b.selection;
        connect(button, &QPushButton::clicked, this, [this, sel] { applySelection(sel); });
        selection->addWidget(button);
    }
    selection->addStretch(1);
    auto *prev = new QPushButton(QStringLiteral("<"));
    prev->setObjectName(QStringLiteral("BtnPrior"));
    auto *next = new QPushButton(QStringLiteral(">"));
    next->setObjectName(QStringLiteral("BtnNext"));
    connect(prev, &QPushButton::clicked, this, [this] { moveMember(-1); });
    connect(next, &QPushButton::clicked, this, [this] { moveMember(1); });
    selection->addWidget(prev);
    selection->addWidget(next);
    layout->addLayout(selection);

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->setObjectName(QStringLiteral("ButtonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &TFMeetEEntry::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TFMeetEEntry::reject);
    layout->addWidget(box);

    // Creates one action per item, in order, so an action's index in actions is the index of its
    // item. Separators and every kind other than Choice are disabled. Closing the menu without a
    // choice makes exec return null, indexOf then gives -1, and onButton ignores that.
    chooseMenuItem = [](const QList<meets::EntryTimeMenuItem> &items, QWidget *anchor) {
        QMenu menu;
        QList<QAction *> actions;
        for (const auto &item : items) {
            QAction *a = nullptr;
            if (item.kind == meets::EntryTimeMenuItem::Separator)
                a = menu.addSeparator();
            else
                a = menu.addAction(item.text);
            a->setEnabled(item.kind == meets::EntryTimeMenuItem::Choice);
            actions << a;
        }
        // The menu pops up at the anchor button's top-right corner.
        QAction *chosen = menu.exec(anchor->mapToGlobal(QPoint(anchor->width(), 0)));
        return int(actions.indexOf(chosen));
    };
}

// Writes the three best-time pool indexes back under the same keys the constructor read them from.
TFMeetEEntry::~TFMeetEEntry()
{
    if (core::IniFileBase *ini = core::globalSettings()) {
        for (int i = 0; i < 3; ++i)
            ini->writeInteger(section, QString::fromLatin1(bestKeys[i]), m_bestPools[i]->currentIndex());
    }
}

// Empty by default; buildRows disables every row's "R" button while it is empty.
std::function<swim::SwimTime(QWidget *, int, int)> TFMeetEEntry::chooseTime;

int TFMeetEEntry::memberId() const
{
    // Gives 0 while no member is loaded.
    return m_entries ? m_entries->member().id : 0;
}

// If the meet fails to load, the window keeps everything it already showed. If only the member
// fails, the rows and entries are already gone, and the window stays empty with m_entries null.
bool TFMeetEEntry::open(int meetId, int memberId)
{
    auto meet = meets::MeetEvents::Load(m_dm, meetId);
    if (!meet) {
        warningBox(meet.error().message, this);
        return false;
    }
    // The old rows and entries are dropped before m_meet is overwritten, so no MemberEntries from
    // the previous meet outlives it.
    clearRows();
    m_entries.reset();
    m_meet = std::move(*meet);
    // This fires fillBests, which returns at once because m_entries was just reset.
    m_limitPool->setCurrentIndex(m_meet->meet().pool);
    auto entries = std::make_unique<meets::MemberEntries>(m_dm, *m_meet);
    if (auto st = entries->Load(memberId, [this](const QString &q) { return askOrphan(q); }); !st) {
        warningBox(st.error().message, this);
        return false;
    }
    m_entries = std::move(entries);
    fillHeader();
    buildRows();
    // Loading the bests runs under the busy cursor. A failure only warns: the window still opens,
    // showing "-" where bests are missing.
    pushCursor();
    const core::Status loaded = m_entries->LoadBests();
    popCursor();
    if (!loaded)
        warningBox(loaded.error().message, this);
    // Fills bests and limits only after LoadBests has run, so the labels show the loaded data.
    fillBests();
    fitToRows();
    return true;
}

// The grid's own hint is added because the scroll area does not grow with its rows. For example,
// 1000 free pixels give a limit of 900, and a wanted 1200 gives 900. The height never drops below
// its current value. Without a screen the limit is 600.
void TFMeetEEntry::fitToRows()
{
    // The window grows with its rows but stays 100 pixels shorter than the screen.
    const QScreen *screen = this->screen();
    const int limit = screen ? screen->availableGeometry().height() - 100 : 600;
    const int wanted = sizeHint().height() + m_grid->sizeHint().height();
    resize(qMax(width(), sizeHint().width()), qMin(limit, qMax(height(), wanted)));
}

void TFMeetEEntry::fillHeader()
{
    const meets::EntryMember &m = m_entries->member();
    const meets::EntryMeet &meet = m_entries->meet();
    // Uses the age text S/9/1 as a format when it exists; otherwise the bare number is shown.
    m_header->setText(QStringLiteral("%1, %2, %3").arg(m.name, core::GetText(u'S', 9, 1).isEmpty()
                                                                   ? QString::number(m.age)
                                                                   : core::Format(core::GetText(u'S', 9, 1), m.age),
                                                        core::FormatDate(false, m.birthDate.date())));
    QString reg = m.registrationId.isEmpty() ? meets::entrytexts::noRegistration()
                                             : QStringLiteral("ID: ") + m.registrationId;
    if (m.registrationValid.isSet())
        reg += QStringLiteral("  ") + core::Format(meets::entrytexts::registrationValid(),
                                                   core::FormatDate(false, m.registrationValid.date()));
    m_registration->setText(reg);
    // Red when the registration's valid-until date lies before the meet's last day.
    m_registration->setStyleSheet(m.registrationValid.isSet() && m.registrationValid.days() < meet.maxDate.days()
                                      ? QStringLiteral("color: red")
                                      : QString());
    m_meetLine->setText(QStringLiteral("%1, %2, %3").arg(meet.place, core::FormatDate(false, meet.minDate.date()),
                                                         swim::PoolLongText(meet.pool)));
    m_entryPeriod->setText(core::Format(meets::entrytexts::entryTimesFrom(), core::FormatDate(false, meet.entryTimeDate.date())));
    m_correction->setText(core::Format(meets::entrytexts::entryTimeCorrection(), meet.entryTimeCorrection));
    setWindowTitle(m.name + QStringLiteral(" - ") + meet.name);

    // The blocker keeps clearing and refilling from firing the club change, which would otherwise
    // write a wrong club into the entries. Item 0 is empty with data 0, and a club that is not
    // found selects it.
    const QSignalBlocker block(m_club);
    m_club->clear();
    core::TOxaStringList clubs;
    m_dm.ClubsIntoStrings(clubs);
    m_club->addItem(QString(), 0);
    for (int i = 0; i < clubs.count(); ++i)
        m_club->addItem(clubs.at(i), clubs.numberAt(i));
    m_club->setCurrentIndex(qMax(0, m_club->findData(m_entries->clubId())));
    // Each user change of the club is written straight into the loaded entries.
    connect(m_club, &QComboBox::currentIndexChanged, this, [this] {
        if (m_entries)
            m_entries->setClubId(m_club->currentData().toInt());
    }, Qt::UniqueConnection);
}

// Deletes every widget of every row; a deleted widget leaves the grid layout by itself, so the
// grid is empty afterwards.
void TFMeetEEntry::clearRows()
{
    for (RowControls &r : m_rows) {
        QList<QWidget *> widgets{r.number, r.style, r.ages, r.tick, r.time, r.slower, r.faster, r.percent};
        for (QWidget *w : r.buttons)
            widgets << w;
        for (QWidget *w : r.best)
            widgets << w;
        for (QWidget *w : widgets)
            delete w;
    }
    m_rows.clear();
}

void TFMeetEEntry::buildRows()
{
    // While m_updating is true, onTick and onTimeEdited ignore the signals that showRow causes by
    // setting values.
    m_updating = true;
    const auto &rows = m_entries->rows();
    // The no-events text shows only when there are no rows and loading was not stopped.
    m_noEvents->setVisible(rows.isEmpty() && !m_entries->stopped());
    m_noEvents->setText(m_entries->noEventText());
    // Tags 0 to 3 follow this order and are passed to onButton; tag 3 is the "R" button.
    static const char *const buttonTexts[] = {"-1%", "+1%", "...", "R"};
    for (int i = 0; i < rows.size(); ++i) {
        RowControls c;
        const auto &row = rows[i];
        c.number = new QLabel(QString::number(row.event.eventNumber));
        c.style = new QLabel(m_dm.StyleName(row.event.style.id, false));
        c.ages = new QLabel(row.event.ageText);
        c.tick = new QCheckBox;
        c.tick->setObjectName(QStringLiteral("ChkEnter%1").arg(i));
        c.time = new TimeEdit(true);
        c.time->setObjectName(QStringLiteral("EdtEntryTime%1").arg(i));
        // Each row's columns run: number, style, ages, tick, time, four buttons, three bests,
        // slower, faster, percent.
        int col = 0;
        m_grid->addWidget(c.number, i, col++);
        m_grid->addWidget(c.style, i, col++);
        m_grid->addWidget(c.ages, i, col++);
        m_grid->addWidget(c.tick, i, col++);
        m_grid->addWidget(c.time, i, col++);
        for (int tag = 0; tag < 4; ++tag) {
            c.buttons[tag] = new QToolButton;
            c.buttons[tag]->setText(QString::fromLatin1(buttonTexts[tag]));
            m_grid->addWidget(c.buttons[tag], i, col++);
            connect(c.buttons[tag], &QToolButton::clicked, this, [this, i, tag] { onButton(i, tag); });
        }
        c.buttons[3]->setEnabled(bool(chooseTime));
        for (QLabel *&l : c.best) {
            l = new QLabel(QStringLiteral("-"));
            m_grid->addWidget(l, i, col++);
        }
        c.slower = new QLabel(QStringLiteral("-"));
        c.faster = new QLabel(QStringLiteral("-"));
        // The row index, kept as a property, lets eventFilter send a double click on any of these
        // five labels to copyLabelTime.
        for (QLabel *l : {c.best[0], c.best[1], c.best[2], c.slower, c.faster}) {
            l->setProperty("entryRow", i);
            l->installEventFilter(this);
        }
        c.percent = new QLabel;
        m_grid->addWidget(c.slower, i, col++);
        m_grid->addWidget(c.faster, i, col++);
        m_grid->addWidget(c.percent, i, col++);
        connect(c.tick, &QCheckBox::toggled, this, [this, i](bool on) { onTick(i, on); });
        connect(c.time, &TimeEdit::valueEdited, this, [this, i] { onTimeEdited(i); });
        m_rows << c;
        showRow(i);
    }
    m_updating = false;
}

// Copies the model row into its controls. The earlier m_updating value is restored, so a call from
// buildRows leaves it true. The time field and the first three buttons work only on ticked rows;
// the "R" button keeps what buildRows set.
void TFMeetEEntry::showRow(int i)
{
    const meets::MemberEntryRow &row = m_entries->rows()[i];
    RowControls &c = m_rows[i];
    const bool was = m_updating;
    m_updating = true;
    c.tick->setChecked(row.ticked);
    const swim::TimeEditValue v = row.entryTime.value();
    c.time->setValue(v.time, v.entryTimePool);
    c.time->setEnabled(row.ticked);
    for (QToolButton *b : {c.buttons[0], c.buttons[1], c.buttons[2]})
        b->setEnabled(row.ticked);
    c.percent->setText(row.entryTime.PercentText());
    m_updating = was;
}

int TFMeetEEntry::bestPool(int n) const
{
    return m_bestPools[n]->currentIndex();
}

int TFMeetEEntry::limitPool() const
{
    return m_limitPool->currentIndex();
}

// For each row it shows three bests, one per chosen pool, with date and place as the tooltip, and
// then the limits for the limit pool. It ends with showRow to refresh the rest of the row.
void TFMeetEEntry::fillBests()
{
    if (!m_entries)
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        const meets::MemberEntryRow &row = m_entries->rows()[i];
        RowControls &c = m_rows[i];
        for (int n = 0; n < 3; ++n) {
            const results::TEResultData best = row.allTime ? row.allTime->Best(bestPool(n)) : results::TEResultData();
            c.best[n]->setText(timeOrDash(best.time));
            c.best[n]->setToolTip(best.hasTime() ? u'@' + core::FormatDate(false, best.eventDate.date()) + QStringLiteral(", ")
                                                       + best.meetPlace
                                                 : QString());
        }
        const meets::LimitCheck l = m_entries->limits(i, limitPool());
        c.slower->setText(timeOrDash(l.slowerThan));
        c.faster->setText(timeOrDash(l.fasterThan));
        colour(c.slower, l.slowerColour);
        colour(c.faster, l.fasterColour);
        c.slower->setToolTip(l.hint);
        c.faster->setToolTip(l.hint);
        showRow(i);
    }
}

// The model decides whether the tick holds. showRow then shows whatever it kept, so a refused
// change puts the check box back.
void TFMeetEEntry::onTick(int i, bool on)
{
    if (m_updating || !m_entries)
        return;
    const auto outcome = m_entries->setTicked(i, on, [this](const QString &q) { return confirmDelete(q); });
    if (outcome == meets::MemberEntries::TickOutcome::RecordRefused)
        warningBox(meets::entrytexts::resultIsRecord(), this);
    showRow(i);
}

void TFMeetEEntry::onTimeEdited(int i)
{
    if (m_updating || !m_entries)
        return;
    // The model takes the field's time and pool; showRow then updates the percent text.
    m_entries->rows()[i].entryTime.setValue({m_rows[i].time->value(), m_rows[i].time->entryTimePool()});
    showRow(i);
}

// The menu choice is taken only if its index is in range. A results pick of 0 (no result) changes
// nothing and keeps the row's pool. The remaining tags go to TMeetEntryTime::Button.
void TFMeetEEntry::onButton(int i, int tag)
{
    meets::TMeetEntryTime &t = m_entries->rows()[i].entryTime;
    if (tag == meets::TMeetEntryTime::ButtonMenu) {
        const auto items = t.Menu(m_dm.StyleName(m_entries->rows()[i].event.style.id, false));
        const int chosen = chooseMenuItem ? chooseMenuItem(items, m_rows[i].buttons[tag]) : -1;
        if (chosen >= 0 && chosen < items.size())
            t.Choose(items[chosen]);
    } else if (tag == meets::TMeetEntryTime::ButtonResults) {
        const swim::SwimTime chosen = chooseTime ? chooseTime(this, memberId(), m_entries->rows()[i].event.style.id) : 0;
        if (swim::IsRealTime(chosen))
            t.setValue({chosen, t.value().entryTimePool});
    } else {
        t.Button(tag);
    }
    showRow(i);
}

void TFMeetEEntry::applySelection(meets::MemberEntries::Selection selection)
{
    if (!m_entries)
        return;
    // The limit pool is passed because the "with limits" choice depends on it. Every row is shown
    // again afterwards, since any of them may have changed.
    const auto refused = m_entries->select(selection, [this](const QString &q) { return confirmDelete(q); }, limitPool());
    if (refused.contains(meets::MemberEntries::TickOutcome::RecordRefused))
        warningBox(meets::entrytexts::resultIsRecord(), this);
    for (int i = 0; i < m_rows.size(); ++i)
        showRow(i);
}

bool TFMeetEEntry::confirmDelete(const QString &question)
{
    return yesNoQuestion(question, this);
}

// Shows three buttons; anything other than delete or keep, including Escape on the reject button,
// counts as Stop.
meets::MemberEntries::OrphanChoice TFMeetEEntry::askOrphan(const QString &question)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(), question, QMessageBox::NoButton, this);
    QPushButton *del = box.addButton(meets::entrytexts::deleteChoice(), QMessageBox::DestructiveRole);
    QPushButton *keep = box.addButton(core::GetText(u'G', 79), QMessageBox::AcceptRole);
    box.addButton(core::GetText(u'G', 94), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == del)
        return meets::MemberEntries::OrphanChoice::Delete;
    if (box.clickedButton() == keep)
        return meets::MemberEntries::OrphanChoice::Keep;
    return meets::MemberEntries::OrphanChoice::Stop;
}

bool TFMeetEEntry::save()
{
    // With nothing loaded there is nothing to write, so it counts as a success.
    if (!m_entries)
        return true;
    // Copies each ticked row's current field value into the model once more before writing, so
    // whatever the field holds is what gets saved.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_entries->rows()[i].ticked)
            m_entries->rows()[i].entryTime.setValue({m_rows[i].time->value(), m_rows[i].time->entryTimePool()});
    if (auto st = m_entries->Save(); !st) {
        warningBox(st.error().message, this);
        return false;
    }
    return true;
}

bool TFMeetEEntry::moveMember(int step)
{
    // Moves only after a successful save, so a failed write keeps the member and its changes on
    // screen.
    if (!m_entries || !save())
        return false;
    auto next = meets::NeighbourMember(m_dm, m_entries->member().id, step);
    // When no neighbour is found, or the id is not positive, the window stays on the current
    // member.
    if (!next || *next <= 0)
        return false;
    return open(m_entries->meet().id, *next);
}

void TFMeetEEntry::copyLabelTime(int row, QLabel *label)
{
    if (!m_entries || row < 0 || row >= m_rows.size() || !m_entries->rows()[row].ticked)
        return;
    const RowControls &c = m_rows[row];
    // The pool comes from the column the label belongs to: a best label gives its combo's pool,
    // and a limit label gives the limit pool. Any other label leaves -1 and nothing is copied.
    int pool = -1;
    for (int n = 0; n < 3; ++n)
        if (label == c.best[n])
            pool = bestPool(n);
    if (label == c.slower || label == c.faster)
        pool = limitPool();
    const swim::SwimTime time = swim::ParseSwimTime(label->text());
    if (pool < 0 || !swim::IsRealTime(time))
        return;
    // The row gets the combo index plus one; for example, a best column showing pool index 1
    // stores pool 2.
    m_entries->rows()[row].entryTime.setValue({time, pool + 1});
    showRow(row);
}

bool TFMeetEEntry::eventFilter(QObject *watched, QEvent *event)
{
    // The ids are taken before onEditMeet runs because open() replaces m_entries. The double click
    // is consumed even when no handler is set.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_entryPeriod || watched == m_correction)) {
        if (onEditMeet && m_entries) {
            const int meet = m_entries->meet().id;
            const int member = m_entries->member().id;
            onEditMeet();
            open(meet, member);
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *label = qobject_cast<QLabel *>(watched); label && label->property("entryRow").isValid()) {
            copyLabelTime(label->property("entryRow").toInt(), label);
            return true;
        }
    }
    return TOxaForm::eventFilter(watched, event);
}

// Runs on OK and on Cancel alike whenever a member is loaded. The result of refreshing the meet
// state is ignored.
void TFMeetEEntry::done(int result)
{
    // The meet's state follows its entries; the member panel shows them.
    if (m_entries) {
        (void)meets::RefreshMeetState(m_dm, m_entries->meet().id);
        memberPanelMeetChanged();
    }
    TOxaForm::done(result);
}

void TFMeetEEntry::accept()
{
    // The window stays open when the write fails.
    if (save())
        TOxaForm::accept();
}

void TFMeetEEntry::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        moveMember(event->key() == Qt::Key_PageUp ? -1 : 1);
        return;
    }
    TOxaForm::keyPressEvent(event);
}

QCheckBox *TFMeetEEntry::tick(int row) const
{
    // QList::value gives an empty RowControls for an index out of range, so the result is then
    // null.
    return m_rows.value(row).tick;
}

TimeEdit *TFMeetEEntry::timeField(int row) const
{
    return m_rows.value(row).time;
}

QLabel *TFMeetEEntry::percentLabel(int row) const
{
    return m_rows.value(row).percent;
}

QLabel *TFMeetEEntry::timeLabel(int row, int n) const
{
    // Indexes 0 to 2 are the bests, 3 is slower and 4 is faster; anything else gives null.
    if (row < 0 || row >= m_rows.size() || n < 0 || n > 4)
        return nullptr;
    const RowControls &c = m_rows[row];
    return n < 3 ? c.best[n] : (n == 3 ? c.slower : c.faster);
}

QToolButton *TFMeetEEntry::rowButton(int row, int tag) const
{
    return row >= 0 && row < m_rows.size() && tag >= 0 && tag < 4 ? m_rows[row].buttons[tag] : nullptr;
}

} // namespace zirmel::ui
