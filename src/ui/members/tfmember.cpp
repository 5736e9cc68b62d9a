// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/members/tfmember.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/oxainifile.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/members.h"
#include "db/membertable.h"
#include "db/membertexts.h"
#include "ui/clubs/tfgroupbrowse.h"
#include "ui/clubs/choiceselectframe.h"
#include "ui/core/formtranslator.h"
#include "ui/core/toxaform.h"
#include "ui/core/uiservices.h"
#include "ui/db/datasetmodel.h"
#include "ui/members/tfmemberedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDesktopServices>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

// Function-local static holding the one registered panel; the constructor sets it, the destructor
// clears it and instance returns it.
TFMember *&panelInstance()
{
    static TFMember *panel = nullptr;
    return panel;
}

// Settings section for SaveSettings and LoadSettings.
const QString section = QStringLiteral("TFMember");
// Widgets whose "tag" property equals this value are stored by saveTaggedControls and restored by
// loadTaggedControls: the group pattern, the only-meet box and the active and sex combos.
constexpr int settingsTag = 1;

// The columns of the list and the order a click on each title chooses.
struct ListColumn
{
    const char *field;
    const char *order;
};
// Array position is the grid column: the header click handler indexes this array by section, and
// birthColumn relies on BirthdateDisplay staying at index 3.
const ListColumn listColumns[] = {{"MEMBERSID", "NUMBER"}, {"FullnameDisplay", "NAME"}, {"PLACE", "PLACE"},
                                  {"BirthdateDisplay", "BIRTHDATE"}, {"ClubDisplay", "CODE"}};
constexpr int birthColumn = 3;

// Order must match m_contacts: buildControls makes one label per entry in this order, two per grid
// row, and contactLine and showDetails index both arrays together.
const char *const contactFields[] = {"PHONEP", "PHONEB", "MOBILE", "EMAIL", "FAX", "STREET"};

} // namespace

// The list with the birthday marks in the birth date column.
class MemberGridModel : public DataSetModel
{
public:
    using DataSetModel::DataSetModel;

    // Set by Refresh from today's date before each reload and compared with each row's
    // BIRTHDAYINYEAR.
    int today = 0;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Only colour and font of the birth date column change here; every other role and column
        // comes from DataSetModel.
        if (index.column() == birthColumn && (role == Qt::ForegroundRole || role == Qt::FontRole)) {
            const db::DataSet *ds = dataSet();
            if (!ds || !ds->isOpen())
                return QVariant();
            // valueAt reads by row, so marks show for every visible row, not just the current one.
            const int number = ds->valueAt(index.row(), ds->fieldIndex(QStringLiteral("BIRTHDAYINYEAR"))).toInt();
            const db::BirthdayMark mark = db::BirthdayMarkOf(today, number);
            if (mark == db::BirthdayMark::None)
                return QVariant();
            if (role == Qt::ForegroundRole)
                return QColor(mark == db::BirthdayMark::Recent ? Qt::red : Qt::darkGreen);
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return DataSetModel::data(index, role);
    }
};

TFMember::TFMember(db::TDmoClub &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FMember"));
    // A second panel is reported and still built, but it does not replace the registered one and
    // does not supply the panel's member ids.
    if (panelInstance())
        core::ShowStatusError(QStringLiteral("Nur ein TFMember Objekt erlaubt!"));
    else
        panelInstance() = this;
    m_list = std::make_unique<db::MemberList>(dm);
    buildControls();
    // The editor is made after m_list because it works on the same MemberList.
    m_edit = new TFMemberEdit(dm, *m_list, this);
    // Single-shot and restarted on each row change, so while the user scrolls the details load
    // once, detailDelayMs after the last move.
    m_detailTimer.setSingleShot(true);
    m_detailTimer.setInterval(detailDelayMs);
    connect(&m_detailTimer, &QTimer::timeout, this, &TFMember::showDetails);
    // Only the one registered panel answers for "the members of the panel".
    if (panelInstance() == this)
        db::TMemberTable::setPanelMemberIds([this] { return memberIds(); });
    const core::TLanguage &language = core::TLanguage::instance();
    // Translated at construction when a language is already loaded.
    if (language.isLoaded())
        TranslateForm(this, language);
}

TFMember::~TFMember()
{
    // The main window may be going: nothing is reported while the list closes.
    onCurrentChanged = nullptr;
    m_detailTimer.stop();
    // Signals are cut and the model detached because m_list is destroyed right after this body,
    // while the model, a child widget, lives on until QWidget's destructor deletes it.
    disconnect(&m_list->list(), nullptr, this, nullptr);
    disconnect(m_model, nullptr, this, nullptr);
    m_model->setDataSet(nullptr);
    if (panelInstance() == this) {
        panelInstance() = nullptr;
        // Cleared so nothing calls into a deleted panel for the member ids.
        db::TMemberTable::setPanelMemberIds({});
    }
}

TFMember *TFMember::instance()
{
    return panelInstance();
}

void TFMember::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *letters = new QHBoxLayout;
    letters->setSpacing(0);
    // One checkable button per letter; index i in m_letters holds letter 'A' + i, which
    // letterButton relies on.
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("BtnLetter") + QChar(c));
        b->setText(QString(QChar(c)));
        b->setCheckable(true);
        b->setAutoRaise(true);
        letters->addWidget(b);
        m_letters << b;
        connect(b, &QToolButton::clicked, this, [this, c] { letterClicked(QChar(c)); });
    }
    letters->addStretch(1);
    layout->addLayout(letters);

    auto *filters = new QGridLayout;
    m_groupFilter = new QLineEdit(this);
    m_groupFilter->setObjectName(QStringLiteral("EFilterGroup"));
    m_groupFilter->setProperty("tag", settingsTag);
    m_groupFilter->setPlaceholderText(QStringLiteral("Gruppen"));
    // textEdited fires only on user edits, so the setText here does not re-enter; the cursor is
    // put back so typing in the middle does not jump to the end.
    QObject::connect(m_groupFilter, &QLineEdit::textEdited, m_groupFilter, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_groupFilter->cursorPosition();
            m_groupFilter->setText(t.toUpper());
            m_groupFilter->setCursorPosition(pos);
        }
    });
    // The group pattern filters only on Enter or through the picker, not per keystroke.
    connect(m_groupFilter, &QLineEdit::returnPressed, this, &TFMember::Refresh);
    auto *pickGroups = new QToolButton(this);
    pickGroups->setObjectName(QStringLiteral("BtnFilterGroups"));
    pickGroups->setText(QStringLiteral("..."));
    connect(pickGroups, &QToolButton::clicked, this, &TFMember::pickGroups);
    m_clubs = new ClubSelectFrame(m_dm, this);
    m_clubs->setObjectName(QStringLiteral("FrFilterClub"));
    connect(m_clubs, &ClubSelectFrame::changed, this, &TFMember::Refresh);
    m_onlyMeet = new QCheckBox(QStringLiteral("Nur Personen, der aktuellen Veranstaltung"), this);
    m_onlyMeet->setObjectName(QStringLiteral("ChkOnlyMeet"));
    m_onlyMeet->setProperty("tag", settingsTag);
    connect(m_onlyMeet, &QCheckBox::toggled, this, &TFMember::Refresh);
    m_active = new QComboBox(this);
    m_active->setObjectName(QStringLiteral("CBActive"));
    m_active->setProperty("tag", settingsTag);
    m_active->addItems({QStringLiteral("nur aktive Personen"), QStringLiteral("nur inaktive Personen"),
                        QStringLiteral("alle Personen")});
    connect(m_active, &QComboBox::currentIndexChanged, this, &TFMember::Refresh);
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("CBSex"));
    m_sex->setProperty("tag", settingsTag);
    m_sex->addItems({QStringLiteral("nur Herren"), QStringLiteral("nur Damen"), QStringLiteral("Damen und Herren")});
    // Default is both sexes; ResetFilter and LoadSettings use the same defaults, active 0 and sex
    // 2.
    m_sex->setCurrentIndex(2);
    connect(m_sex, &QComboBox::currentIndexChanged, this, &TFMember::Refresh);
    auto *refresh = new QPushButton(QStringLiteral("Aktualisieren"), this);
    refresh->setObjectName(QStringLiteral("BtnRefresh"));
    auto *reset = new QPushButton(QStringLiteral("Filter zurücksetzen"), this);
    reset->setObjectName(QStringLiteral("BtnResetFilter"));
    connect(refresh, &QPushButton::clicked, this, &TFMember::Refresh);
    connect(reset, &QPushButton::clicked, this, &TFMember::ResetFilter);
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(m_groupFilter, 1);
    groupRow->addWidget(pickGroups);
    filters->addLayout(groupRow, 0, 0);
    filters->addWidget(m_clubs, 0, 1);
    filters->addWidget(m_active, 1, 0);
    filters->addWidget(m_sex, 1, 1);
    filters->addWidget(m_onlyMeet, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    filters->addLayout(buttons, 3, 0, 1, 2);
    layout->addLayout(filters);

    m_model = new MemberGridModel(&m_list->list(), this);
    QList<DataSetModel::Column> columns;
    for (const ListColumn &c : listColumns)
        columns.append({QString::fromLatin1(c.field), db::MemberList::OrderTitle(QString::fromLatin1(c.order))});
    m_model->setColumns(columns);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GrdMembers"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // Rows are one text line plus 4 pixels high.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(m_grid, 1);
    // A header click changes the list's order rather than sorting the model; sections beyond the
    // array are ignored.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < int(std::size(listColumns)))
            setOrder(QString::fromLatin1(listColumns[section].order));
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { EditMember(); });
    // Grid selection moves the list's current row; skipped while refreshing and when the rows
    // already match, so currentRowChanged setting the grid back does not loop.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &now) {
        if (!m_refreshing && now.isValid() && now.row() != m_model->currentRow())
            m_model->setCurrentRow(now.row());
    });
    // Both a move in the list and a model reset after a reload sync the grid and restart the
    // detail timer.
    connect(&m_list->list(), &db::DataSet::currentChanged, this, &TFMember::currentRowChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFMember::currentRowChanged);

    auto *contacts = new QGridLayout;
    int i = 0;
    for (const char *field : contactFields) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("Lbl") + QString::fromLatin1(field));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        contacts->addWidget(l, i / 2, i % 2);
        m_contacts << l;
        ++i;
    }
    // The filter lets a double click on the email line start a mail in eventFilter.
    contactLine(QStringLiteral("EMAIL"))->installEventFilter(this);
    contactLine(QStringLiteral("EMAIL"))->setCursor(Qt::PointingHandCursor);
    layout->addLayout(contacts);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LblCount"));
    layout->addWidget(m_count);
}

QToolButton *TFMember::letterButton(QChar letter) const
{
    // Case-insensitive: 'c' gives index 2; anything outside A to Z gives null.
    const int i = letter.toUpper().unicode() - u'A';
    return i >= 0 && i < m_letters.size() ? m_letters.at(i) : nullptr;
}

QLabel *TFMember::contactLine(const QString &field) const
{
    // Linear lookup by field name through the shared index; an unknown field gives null.
    for (int i = 0; i < m_contacts.size(); ++i)
        if (field == QLatin1String(contactFields[i]))
            return m_contacts.at(i);
    return nullptr;
}

// ---------------------------------------------------------------- list

db::MemberListFilter TFMember::filterInputs() const
{
    db::MemberListFilter f;
    f.letter = m_letter;
    f.groupPattern = m_groupFilter->text().trimmed().toUpper();
    core::TOxaIntegerSet clubs;
    // The club id text is parsed into an integer set and passed on as an array.
    clubs.loadFrom(m_clubs->ids());
    f.clubs = clubs.toArray();
    // The meet callback is asked only when the box is checked; unchecked gives 0, no meet
    // condition. Checked without a callback or with an id of 0 or less gives -1.
    f.meetId = m_onlyMeet->isChecked() && currentMeet ? currentMeet() : 0;
    if (m_onlyMeet->isChecked() && f.meetId <= 0)
        f.meetId = -1;
    f.active = m_active->currentIndex();
    f.sex = m_sex->currentIndex();
    return f;
}

void TFMember::Refresh()
{
    // Re-entrant calls and a closed database return at once; control signals fired during a
    // refresh end here.
    if (m_refreshing || !m_dm.isOpen())
        return;
    BusyCursor busy;
    m_refreshing = true;
    // The current id is kept so the list reopens on the same person when it is still listed.
    const int keep = currentMemberId();
    db::MemberListFilter f = filterInputs();
    // Without a current meet the option lists nobody.
    if (f.meetId < 0)
        f.meetId = 2147483647;
    m_model->today = db::BirthdayInYear(core::DateValue::today());
    if (core::Status st = m_list->Refresh(f, keep); !st)
        core::ShowStatusError(st.error().message);
    // m_refreshing is cleared first so the direct currentRowChanged call is not skipped; it syncs
    // the grid once for the signals swallowed during the reload.
    m_refreshing = false;
    m_grid->setFocus();
    currentRowChanged();
    updateCount();
}

void TFMember::RefreshForMeet()
{
    // Only when the option is on does the list depend on the current meet.
    if (!m_onlyMeet->isChecked())
        return;
    // The user is moving through the meets: the focus stays where it is.
    QPointer<QWidget> focus = QApplication::focusWidget();
    Refresh();
    // The QPointer is null if the widget was deleted during the refresh.
    if (focus)
        focus->setFocus();
}

void TFMember::ResetFilter()
{
    // m_refreshing makes each control's Refresh return early, so the list reloads once at the end.
    m_refreshing = true;
    setLetter(QChar());
    m_groupFilter->clear();
    m_clubs->setIds(QString());
    m_onlyMeet->setChecked(false);
    m_active->setCurrentIndex(0);
    m_sex->setCurrentIndex(2);
    m_refreshing = false;
    Refresh();
}

void TFMember::setLetter(QChar letter)
{
    // A null letter turns the letter filter off; the stored letter is upper case and only its
    // button is shown down, undoing the toggle Qt applied to any other.
    m_letter = letter.isNull() ? QChar() : letter.toUpper();
    for (QToolButton *b : std::as_const(m_letters))
        b->setChecked(!m_letter.isNull() && b->text() == QString(m_letter));
}

void TFMember::letterClicked(QChar letter)
{
    // A second click on the button that is down releases it.
    setLetter(m_letter == letter ? QChar() : letter);
    Refresh();
}

void TFMember::pickGroups()
{
    TFGroupBrowse browse(m_dm, window());
    // The picked pattern is upper-cased like typed text; the list reloads only when something was
    // picked.
    if (const auto picked = browse.pickMany(m_groupFilter->text())) {
        m_groupFilter->setText(picked->toUpper());
        Refresh();
    }
}

void TFMember::setOrder(const QString &order)
{
    // On failure the old order stays; on success currentRowChanged scrolls the grid to the current
    // row's new position.
    if (core::Status st = m_list->SetOrder(order); !st) {
        core::ShowStatusError(st.error().message);
        return;
    }
    currentRowChanged();
}

QString TFMember::order() const
{
    return m_list->order();
}

void TFMember::updateCount()
{
    // A closed list counts as 0.
    m_count->setText(core::Format(core::GetText(core::text::MemberCount), m_list->list().isOpen() ? m_list->list().recordCount() : 0));
}

void TFMember::currentRowChanged()
{
    // Ignored during a refresh; Refresh calls it afterwards.
    if (m_refreshing)
        return;
    const int row = m_model->currentRow();
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex current = m_grid->currentIndex();
        if (current.row() != row) {
            // Keeps the grid's column; with no current index the name column, 1, is used.
            const QModelIndex target = m_model->index(row, current.isValid() ? current.column() : 1);
            m_grid->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
            m_grid->scrollTo(target);
        }
    }
    // Restarting the single-shot timer delays the detail load until the row settles.
    m_detailTimer.start();
    if (onCurrentChanged)
        onCurrentChanged();
}

void TFMember::showDetails()
{
    const int id = currentMemberId();
    // With no person or with the editor open, the contact lines are cleared.
    if (id <= 0 || m_edit->inUse()) {
        for (QLabel *l : std::as_const(m_contacts))
            l->clear();
        return;
    }
    // If the full record cannot be opened, the labels keep their previous text.
    if (core::Status st = m_list->OpenCurrent(id); !st)
        return;
    const db::TOxaADOClientDataSet &r = m_list->current();
    for (int i = 0; i < m_contacts.size(); ++i)
        m_contacts.at(i)->setText(r.isEmpty() ? QString() : r.asString(QString::fromLatin1(contactFields[i])));
}

// ---------------------------------------------------------------- current person

int TFMember::currentMemberId() const
{
    return m_list->currentId();
}

QString TFMember::currentFullName() const
{
    // These three read the list row itself; an id of 0 or less gives an empty or unset value, and
    // currentSex gives -1.
    return currentMemberId() > 0 ? m_list->list().asString(QStringLiteral("FullnameDisplay")) : QString();
}

QString TFMember::currentPlace() const
{
    return currentMemberId() > 0 ? m_list->list().asString(QStringLiteral("PLACE")) : QString();
}

core::DateValue TFMember::currentBirthDate() const
{
    return currentMemberId() > 0 ? m_list->list().asDateTime(QStringLiteral("BIRTHDATE")) : core::DateValue();
}

int TFMember::currentSex() const
{
    return currentMemberId() > 0 ? m_list->list().asInteger(QStringLiteral("SEX")) : -1;
}

QString TFMember::currentGroups()
{
    const int id = currentMemberId();
    // Groups, registration number and validity are read from the full record that OpenCurrent
    // loads, not from the list columns.
    if (id <= 0 || !m_list->OpenCurrent(id) || m_list->current().isEmpty())
        return QString();
    return m_list->current().asString(QStringLiteral("GROUPS"));
}

QString TFMember::currentRegistrationNumber()
{
    const int id = currentMemberId();
    if (id <= 0 || !m_list->OpenCurrent(id) || m_list->current().isEmpty())
        return QString();
    return m_list->current().asString(QStringLiteral("REGISTRATIONID"));
}

core::DateValue TFMember::currentRegistrationValid()
{
    const int id = currentMemberId();
    if (id <= 0 || !m_list->OpenCurrent(id) || m_list->current().isEmpty())
        return core::DateValue();
    return m_list->current().asDateTime(QStringLiteral("REGVALIDDATE"));
}

QString TFMember::memberIds() const
{
    return m_list->memberIds();
}

void TFMember::Next()
{
    db::TOxaADOClientDataSet &l = m_list->list();
    // recNo is 1-based, so nothing moves on the last row; Prior likewise stops at the first.
    if (l.isOpen() && l.recNo() < l.recordCount())
        l.next();
}

void TFMember::Prior()
{
    db::TOxaADOClientDataSet &l = m_list->list();
    if (l.isOpen() && l.recNo() > 1)
        l.prior();
}

bool TFMember::makeCurrent(int memberId)
{
    db::TOxaADOClientDataSet &l = m_list->list();
    // Ids of 0 or less are never located, so LoadSettings' -1 falls back to the first row.
    return l.isOpen() && memberId > 0 && l.locate(QStringLiteral("MEMBERSID"), memberId);
}

bool TFMember::CheckData(bool ask)
{
    const db::TOxaADOClientDataSet &l = m_list->list();
    // Valid only with a person whose sex is not null and whose birth date is set.
    const bool ok = currentMemberId() > 0 && !l.isNull(QStringLiteral("SEX")) &&
                    l.asDateTime(QStringLiteral("BIRTHDATE")).isSet();
    if (!ok && ask)
        warningBox(core::GetText(core::text::MemberNeedsSexAndBirthDate), window());
    return ok;
}

void TFMember::QuickSearch(const QString &start)
{
    if (!m_list->list().isOpen())
        return;
    QInputDialog box(window());
    box.setObjectName(QStringLiteral("DlgQuickSearch"));
    box.setWindowTitle(core::GetText(core::text::Search));
    // The label names the current order because the search runs by that order.
    box.setLabelText(core::GetText(core::text::SearchBy) + db::MemberList::OrderTitle(m_list->order()) + u':');
    box.setTextValue(start);
    if (box.exec() != QDialog::Accepted)
        return;
    // The grid follows the found row through the list's currentChanged signal.
    m_list->QuickSearch(box.textValue());
    m_grid->setFocus();
}

// ---------------------------------------------------------------- operations

void TFMember::NewMember()
{
    // Only one editor runs at a time, and only on an open database.
    if (m_edit->inUse() || !m_dm.isOpen())
        return;
    m_detailTimer.stop();
    // BeginNew gives the new id or an error; the editor then runs modally.
    auto id = m_list->BeginNew();
    if (!id) {
        core::ShowStatusError(id.error().message);
        return;
    }
    afterEdit(m_edit->exec());
}

void TFMember::EditMember()
{
    // Needs a current person and a free editor.
    if (m_edit->inUse() || currentMemberId() == 0)
        return;
    m_detailTimer.stop();
    if (core::Status st = m_list->BeginEdit(); !st) {
        core::ShowStatusError(st.error().message);
        return;
    }
    afterEdit(m_edit->exec());
}

void TFMember::afterEdit(int result)
{
    (void)result;
    m_grid->setFocus();
    currentRowChanged();
    updateCount();
}

void TFMember::DeleteMember()
{
    const int id = currentMemberId();
    if (id <= 0 || m_edit->inUse())
        return;
    // Whether to ask comes from the settings; the question names full name and place.
    if (core::programSettings().confirmDeleteMember()) {
        const QString text = core::Format(core::GetText(core::text::ReallyDeleteEntry), currentFullName(), currentPlace());
        if (!yesNoQuestion(text, window()))
            return;
    }
    m_detailTimer.stop();
    // The detail record is closed before the person is deleted.
    m_list->CloseCurrent();
    core::ShowStatusText(core::GetText(core::text::DeletingData));
    db::Members members(m_dm);
    // On failure the list is left unchanged and the error shown.
    const core::Status st = members.DeleteMember(id);
    core::ShowStatusText(QString());
    if (!st) {
        core::ShowStatusError(st.error().message);
        return;
    }
    db::TOxaADOClientDataSet &l = m_list->list();
    // After a successful delete only the loaded row is removed, without a full Refresh; the count
    // is then updated.
    if (l.locate(QStringLiteral("MEMBERSID"), id))
        (void)l.deleteRecord();
    m_grid->setFocus();
    currentRowChanged();
    updateCount();
}

void TFMember::AddressToClipboard()
{
    const int id = currentMemberId();
    // Needs the full record opened for the current person.
    if (id <= 0 || !m_list->OpenCurrent(id) || m_list->current().isEmpty())
        return;
    const QString block = db::AddressBlock(db::MemberAddress::from(m_list->current()), true,
                                           core::programSettings().defaultAddressCountry(), m_dm.upperCaseNames);
    QGuiApplication::clipboard()->setText(block);
}

void TFMember::SendEmail()
{
    const int id = currentMemberId();
    if (id <= 0 || !m_list->OpenCurrent(id) || m_list->current().isEmpty())
        return;
    const QString address = m_list->current().asString(QStringLiteral("EMAIL")).trimmed();
    // An empty address does nothing; otherwise a mailto URL is handed to the desktop's mail
    // handler.
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
}

void TFMember::CloseDataSets()
{
    // The timer is stopped first so showDetails cannot run on a closed list.
    m_detailTimer.stop();
    m_list->Close();
    m_count->clear();
    for (QLabel *l : std::as_const(m_contacts))
        l->clear();
}

void TFMember::SaveSettings()
{
    core::IniFileBase *ini = core::globalSettings();
    if (!ini)
        return;
    // The batch groups the writes below.
    core::IniFileBase::Batch batch(*ini);
    // -1 when the list is closed, which LoadSettings treats as no person to return to.
    ini->writeInteger(section, QStringLiteral("LastMemberID"), m_list->list().isOpen() ? currentMemberId() : -1);
    ini->writeString(section, QStringLiteral("FrFilterClub"), m_clubs->ids());
    ini->writeString(section, QStringLiteral("LastIndex"), m_list->order());
    saveTaggedControls(this, *ini, section, settingsTag);
}

void TFMember::LoadSettings()
{
    m_refreshing = true;
    // Defaults are set first; values read from the settings then replace them.
    m_active->setCurrentIndex(0);
    m_sex->setCurrentIndex(2);
    int last = -1;
    if (const core::IniFileBase *ini = core::globalSettings()) {
        loadTaggedControls(this, *ini, section, settingsTag);
        m_clubs->setIds(ini->readString(section, QStringLiteral("FrFilterClub")));
        const QString order = ini->readString(section, QStringLiteral("LastIndex"), QStringLiteral("NAME"));
        // Only a known order is applied; NAME is the default when none is stored.
        if (db::MemberList::orders().contains(order))
            (void)m_list->SetOrder(order);
        last = ini->readInteger(section, QStringLiteral("LastMemberID"), -1);
    }
    // Change signals were suppressed while loading, so one refresh applies all restored filters.
    m_refreshing = false;
    Refresh();
    if (!makeCurrent(last))
        m_list->list().first();
}

bool TFMember::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter opens the editor on the current person.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EditMember();
            return true;
        }
        const Qt::KeyboardModifiers mods = key->modifiers();
        const QString text = key->text();
        // Ctrl and Alt combinations pass on for shortcuts; a single letter or a digit 1 to 9 opens
        // the quick search with that key as its start, lower-cased unless Shift is held, so
        // pressing m starts it with "m".
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1) {
            const QChar c = text.at(0);
            if (c.isLetter() || (c >= u'1' && c <= u'9')) {
                QuickSearch(mods & Qt::ShiftModifier ? QString(c) : QString(c.toLower()));
                return true;
            }
        }
    }
    // A double click on the email line starts a mail to that address.
    if (event->type() == QEvent::MouseButtonDblClick && watched == contactLine(QStringLiteral("EMAIL"))) {
        SendEmail();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zirmel::ui
