// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/members/tfmemberedit.h"

#include "core/configsettings.h"
#include "core/dateformat.h"
#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/oxainifile.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/memberregistrations.h"
#include "db/members.h"
#include "swim/nationregions.h"
#include "ui/clubs/tfgroupbrowse.h"
#include "ui/common/formfields.h"
#include "ui/core/uiservices.h"
#include "ui/members/tfregistrationpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zirmel::ui {

namespace {

// The kind decides which widget makeField builds and how loadRecord, writeFields and save move a
// value between that widget and its record column.
enum Kind { Text, Date, Code, Sex, Check, Club, Role };

// One edit field: its column name, its kind, a width handed to fields::lineEdit for Text and Date
// fields (0 for the others), and a caption whose & marks the shortcut key.
struct FieldSpec
{
    const char *column;
    Kind kind;
    int width;
    const char *caption;
};

// Laid out two fields per grid row on the Person page, in this order; check boxes carry their own
// caption instead of a label.
const FieldSpec personFields[] = {
    {"LASTNAME", Text, 60, "&Name:"},         {"FIRSTNAME", Text, 30, "&Vorname:"},
    {"INITIAL", Text, 10, "&Initialen:"},     {"TITLE", Text, 50, "&Titel:"},
    {"STREET", Text, 50, "&Strasse:"},        {"STREET2", Text, 50, "Adress&zusatz:"},
    {"ZIP", Text, 20, "&PLZ:"},               {"PLACE", Text, 50, "&Ort:"},
    {"STATE", Code, 5, "Kan&ton/Staat:"},     {"ADDRESSNATION", Code, 3, "&Land:"},
    {"PHONEP", Text, 20, "Telefon p&rivat:"}, {"PHONEB", Text, 20, "Telefon &Geschäft:"},
    {"FAX", Text, 20, "&Fax:"},               {"MOBILE", Text, 20, "&Mobil:"},
    {"GROUPS", Text, 100, "Gr&uppen:"},       {"BIRTHDATE", Date, 0, "Geb&urtsdatum:"},
    {"BIRTHPLACE", Text, 40, "Geburts&ort:"}, {"NATION", Code, 3, "N&ationalität:"},
    {"SEX", Sex, 0, "Ges&chlecht:"},          {"ACTIVE", Check, 0, "Mitglied ist AKTIV"},
};

// The FREE fields have empty captions here; buildExtraPage numbers them 1 to 6 in this order and
// takes their captions from the program settings.
const FieldSpec extraFields[] = {
    {"CLUBSID1", Club, 0, "&Verein:"},          {"EMAIL", Text, 60, "&E-Mail:"},
    {"WEBSITE", Text, 100, "&Homepage:"},       {"ENTRYDATE", Date, 0, "E&intritt:"},
    {"EXITDATE", Date, 0, "A&ustritt:"},        {"ROLESID1", Role, 0, "Funktion &1:"},
    {"ROLESID2", Role, 0, "Funktion &2:"},      {"ROLESID3", Role, 0, "Funktion &3:"},
    {"FEEPAYED", Check, 0, "Mitgliederbeitrag bezahlt"},
    {"FREE1", Text, 50, ""}, {"FREE2", Text, 50, ""}, {"FREE3", Text, 50, ""},
    {"FREE4", Text, 50, ""}, {"FREE5", Text, 50, ""}, {"FREE6", Text, 50, ""},
    {"LASTMEDICAL", Date, 0, "Letzte medizinische Kontrolle:"},
    {"NEXTMEDICAL", Date, 0, "Nächste medizinische Kontrolle:"},
};

const FieldSpec registrationFields[] = {
    {"REGISTRATIONID", Text, 30, "&Lizenznummer:"},
    {"REGVALIDDATE", Date, 0, "&Gültig bis:"},
};

// Maps every column of the three tables to its kind, built once on first use. A column found in
// none of them gets the default-constructed enum value, which is Text.
const QHash<QString, Kind> &kinds()
{
    static const QHash<QString, Kind> map = [] {
        QHash<QString, Kind> m;
        for (const FieldSpec &f : personFields)
            m.insert(QString::fromLatin1(f.column), f.kind);
        for (const FieldSpec &f : extraFields)
            m.insert(QString::fromLatin1(f.column), f.kind);
        for (const FieldSpec &f : registrationFields)
            m.insert(QString::fromLatin1(f.column), f.kind);
        return m;
    }();
    return map;
}

// An unset date gives an empty field rather than a formatted placeholder.
QString dateText(core::DateValue d)
{
    return d.isSet() ? core::FormatDate(false, d.date()) : QString();
}

core::IniFileBase *settingsIni()
{
    return core::globalSettings();
}

} // namespace

TFMemberEdit::TFMemberEdit(db::TDmoClub &dm, db::MemberList &list, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_list(list)
{
    setObjectName(QStringLiteral("FMemberEdit"));
    setWindowTitle(QStringLiteral("Mitglied bearbeiten"));
    buildControls();
}

TFMemberEdit::~TFMemberEdit() = default;

void TFMemberEdit::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top, 1);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PgcMember"));
    m_pages->addTab(buildPersonPage(), QStringLiteral("Person"));
    m_pages->addTab(buildExtraPage(), QStringLiteral("Zusatzinfo"));
    m_pages->addTab(buildNotesPage(), QStringLiteral("Notizen"));
    m_pages->addTab(buildRegistrationPage(), QStringLiteral("Lizenzierung"));
    top->addWidget(m_pages, 1);

    auto *side = new QVBoxLayout;
    auto *family = new QPushButton(QStringLiteral("Familie"), this);
    family->setObjectName(QStringLiteral("BtnFamily"));
    m_addressFrom = new QPushButton(QStringLiteral("Adresse von..."), this);
    m_addressFrom->setObjectName(QStringLiteral("BtnAddressFrom"));
    for (QPushButton *b : {family, m_addressFrom}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch(1);
    m_dateForm = new QLabel(this);
    m_dateForm->setObjectName(QStringLiteral("LblDateForm"));
    side->addWidget(m_dateForm);
    top->addLayout(side);
    connect(family, &QPushButton::clicked, this, &TFMemberEdit::showFamily);
    connect(m_addressFrom, &QPushButton::clicked, this, &TFMemberEdit::chooseAddressFrom);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFMemberEdit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFMemberEdit::reject);
    resize(720, 560);
}

// Widgets are named "E" plus the column, except check boxes, which are named "Chk" plus the
// column. Text and Date both become line edits. Club and Role combos stay empty until
// fillChoiceLists fills them.
static QWidget *makeField(const FieldSpec &f, QWidget *parent)
{
    const QString name = QStringLiteral("E") + QString::fromLatin1(f.column);
    switch (f.kind) {
    case Text: case Date: {
        auto *e = fields::lineEdit(name.toLatin1().constData(), f.width, parent);
        return e;
    }
    case Code:
        return fields::codeCombo(name.toLatin1().constData(), parent);
    case Sex: {
        auto *c = new QComboBox(parent);
        c->setObjectName(name);
        c->addItems({QStringLiteral("Herren"), QStringLiteral("Damen")});
        return c;
    }
    case Check: {
        auto *c = new QCheckBox(QString::fromUtf8(f.caption), parent);
        c->setObjectName(QStringLiteral("Chk") + QString::fromLatin1(f.column));
        return c;
    }
    case Club: case Role: {
        auto *c = new QComboBox(parent);
        c->setObjectName(name);
        return c;
    }
    }
    return nullptr;
}

QWidget *TFMemberEdit::buildPersonPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabPerson"));
    auto *grid = new QGridLayout(page);
    m_number = fields::lineEdit("ENumber", 10, page);
    // The number is read-only until a double-click (eventFilter) or a number error from save
    // unlocks it. The validator keeps typed numbers in the range 1 to the largest int.
    m_number->setValidator(new QIntValidator(1, 2147483647, m_number));
    m_number->setReadOnly(true);
    m_number->installEventFilter(this);
    grid->addWidget(fields::label("LblNumber", QStringLiteral("N&r.:"), m_number), 0, 0);
    grid->addWidget(m_number, 0, 1);
    int row = 1;
    int col = 0;
    // col alternates between 0 and 2, each field taking a label column and a widget column. For
    // example, LASTNAME goes to row 1, columns 0–1, FIRSTNAME to row 1, columns 2–3, and INITIAL
    // to row 2, column 0.
    for (const FieldSpec &f : personFields) {
        QWidget *w = makeField(f, page);
        m_fields.insert(QString::fromLatin1(f.column), w);
        if (f.kind == Check) {
            grid->addWidget(w, row, col + 1);
        } else {
            const QByteArray labelName = QByteArray("Lbl") + f.column;
            grid->addWidget(fields::label(labelName.constData(), QString::fromUtf8(f.caption), w), row, col);
            grid->addWidget(w, row, col + 1);
        }
        if (col == 0) {
            col = 2;
        } else {
            col = 0;
            ++row;
        }
    }
    // The group list is kept in upper case. The "..." button below the grid opens the group picker
    // (pickGroups), which also writes upper case.
    auto *groups = qobject_cast<QLineEdit *>(m_fields.value(QStringLiteral("GROUPS")));
    fields::keepUpperCase(groups);
    auto *pick = new QPushButton(QStringLiteral("..."), page);
    pick->setObjectName(QStringLiteral("BtnGroups"));
    pick->setAutoDefault(false);
    pick->setMaximumWidth(30);
    grid->addWidget(pick, row + 1, 1);
    connect(pick, &QPushButton::clicked, this, &TFMemberEdit::pickGroups);
    m_fields.value(QStringLiteral("NATION"))->setToolTip(QStringLiteral("Nationalität der Person (nicht Wohnort!)."));
    auto *birth = qobject_cast<QLineEdit *>(m_fields.value(QStringLiteral("BIRTHDATE")));
    // While the text parses as a date, the tooltip shows it in the long form; any text that does
    // not parse clears the tooltip.
    connect(birth, &QLineEdit::textChanged, this, [birth](const QString &text) {
        const QDate d = core::ParseDateOr(text.trimmed(), QDate());
        birth->setToolTip(d.isValid() ? core::FormatDate(true, d) : QString());
    });
    // The state combo and its line edit are watched for focus-in, and the address nation's line
    // edit for focus-out. eventFilter then refills the state list for the address nation that was
    // typed.
    m_fields.value(QStringLiteral("STATE"))->installEventFilter(this);
    qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("STATE")))->lineEdit()->installEventFilter(this);
    qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("ADDRESSNATION")))->lineEdit()->installEventFilter(this);
    grid->setRowStretch(row + 2, 1);
    return page;
}

QWidget *TFMemberEdit::buildExtraPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabExtra"));
    auto *form = new QFormLayout(page);
    // Counts the FREE fields, so the first one asks programSettings for caption 1, the second for
    // caption 2, and so on.
    int free = 0;
    for (const FieldSpec &f : extraFields) {
        QWidget *w = makeField(f, page);
        const QString column = QString::fromLatin1(f.column);
        m_fields.insert(column, w);
        if (f.kind == Check) {
            form->addRow(QString(), w);
            continue;
        }
        QString caption = QString::fromUtf8(f.caption);
        if (column.startsWith(QStringLiteral("FREE")))
            caption = core::programSettings().freeFieldCaption(++free) + u':';
        const QByteArray labelName = QByteArray("Lbl") + f.column;
        form->addRow(fields::label(labelName.constData(), caption, w), w);
    }
    return page;
}

QWidget *TFMemberEdit::buildNotesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabNotes"));
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    m_noteChooser = new QComboBox(page);
    m_noteChooser->setObjectName(QStringLiteral("CBNoteCategory"));
    m_noteChooser->setEditable(true);
    m_noteChooser->setInsertPolicy(QComboBox::NoInsert);
    m_noteNumber = new QLabel(page);
    m_noteNumber->setObjectName(QStringLiteral("LblNoteNumber"));
    m_noteCount = new QLabel(page);
    m_noteCount->setObjectName(QStringLiteral("LblNoteCount"));
    auto *add = new QPushButton(QStringLiteral("Neu"), page);
    add->setObjectName(QStringLiteral("BtnNoteNew"));
    auto *remove = new QPushButton(QStringLiteral("Löschen"), page);
    remove->setObjectName(QStringLiteral("BtnNoteDelete"));
    for (QPushButton *b : {add, remove})
        b->setAutoDefault(false);
    row->addWidget(m_noteChooser, 1);
    row->addWidget(m_noteNumber);
    row->addWidget(m_noteCount);
    row->addWidget(add);
    row->addWidget(remove);
    layout->addLayout(row);
    m_noteText = new QPlainTextEdit(page);
    m_noteText->setObjectName(QStringLiteral("MemoNote"));
    layout->addWidget(m_noteText, 1);
    m_noteFont = new QCheckBox(QStringLiteral("Schrift Courier New"), page);
    m_noteFont->setObjectName(QStringLiteral("ChkNoteFont"));
    layout->addWidget(m_noteFont);
    connect(m_noteChooser, &QComboBox::activated, this, [this](int index) {
        storeShownNote();
        showNote(index);
    });
    connect(add, &QPushButton::clicked, this, &TFMemberEdit::newNoteCategory);
    connect(remove, &QPushButton::clicked, this, &TFMemberEdit::deleteNoteCategory);
    connect(m_noteFont, &QCheckBox::toggled, this, [this](bool courier) {
        m_noteText->setFont(courier ? QFont(QStringLiteral("Courier New")) : font());
        if (core::IniFileBase *ini = settingsIni())
            ini->writeInteger(core::settingsection::Mitglieder, QStringLiteral("RgrNotizFont"), courier ? 1 : 0);
    });
    return page;
}

QWidget *TFMemberEdit::buildRegistrationPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabRegistration"));
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    for (const FieldSpec &f : registrationFields) {
        QWidget *w = makeField(f, page);
        m_fields.insert(QString::fromLatin1(f.column), w);
        const QByteArray labelName = QByteArray("Lbl") + f.column;
        form->addRow(fields::label(labelName.constData(), QString::fromUtf8(f.caption), w), w);
    }
    auto *headings = new QHBoxLayout;
    auto *h1 = new QLabel(QStringLiteral("Lizenz erneuern / Verein"), page);
    h1->setObjectName(QStringLiteral("LblRegHeading1"));
    auto *h2 = new QLabel(QStringLiteral("Nummer / gültig bis"), page);
    h2->setObjectName(QStringLiteral("LblRegHeading2"));
    headings->addWidget(h1, 5);
    headings->addWidget(h2, 4);
    m_panelHeadings = {h1, h2};
    layout->addLayout(headings);
    m_panelBox = new QWidget(page);
    m_panelBox->setObjectName(QStringLiteral("PnlRegistrations"));
    new QVBoxLayout(m_panelBox);
    layout->addWidget(m_panelBox);
    layout->addStretch(1);
    return page;
}

// The panels are rebuilt only on the first call or after the feature country changed; otherwise
// the existing panels are kept. Each rebuild deletes the old panels and passes every panel the
// clubs as name and id pairs.
void TFMemberEdit::buildRegistrationPanels()
{
    const QString country = core::programSettings().featureCountry();
    if (m_panelsBuilt && country == m_panelCountry)
        return;
    qDeleteAll(m_panels);
    m_panels.clear();
    QList<std::pair<QString, int>> clubs;
    core::TOxaStringList list;
    m_dm.ClubsIntoStrings(list);
    for (int i = 0; i < list.count(); ++i)
        clubs.append({list.at(i), list.numberAt(i)});
    for (const db::RegistrationPanel &p : db::RegistrationPanels(country)) {
        auto *panel = new TFRegistrationPanel(p, clubs, m_panelBox);
        m_panelBox->layout()->addWidget(panel);
        m_panels.append(panel);
    }
    // Remembering the country lets later calls skip the rebuild while the setting stays the same.
    m_panelCountry = country;
    m_panelsBuilt = true;
}

// Refilled on every load so that clubs, roles and nations added meanwhile appear. The fill helper
// blocks signals while it clears and refills, and stores each code as item data for
// fields::codeOf.
void TFMemberEdit::fillChoiceLists()
{
    swim::TNationRegions &regions = swim::TNationRegions::instance();
    auto fill = [](QComboBox *box, const QList<swim::TNationRegions::Choice> &choices) {
        const QSignalBlocker block(box);
        box->clear();
        for (const auto &c : choices)
            box->addItem(c.display, c.code);
    };
    fill(qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("NATION"))), regions.FillNations());
    fill(qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("ADDRESSNATION"))), regions.FillPostcodes());
    auto *club = qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("CLUBSID1")));
    club->clear();
    // The empty first entry with data 0 stands for no club; the entries after it read "code -
    // name" with the club id as data.
    club->addItem(QString(), 0);
    core::TOxaStringList clubs;
    m_dm.ClubsIntoStrings(clubs);
    for (int i = 0; i < clubs.count(); ++i)
        club->addItem(m_dm.ClubInfo(clubs.numberAt(i)).code + QStringLiteral(" - ") + clubs.at(i), clubs.numberAt(i));
    const db::TOxaADOTable &roles = m_dm.TblRoles();
    for (const char *column : {"ROLESID1", "ROLESID2", "ROLESID3"}) {
        auto *box = qobject_cast<QComboBox *>(m_fields.value(QString::fromLatin1(column)));
        box->clear();
        // Same empty entry with id 0 for no role. When the roles table is not open, this empty
        // entry is the only one.
        box->addItem(QString(), 0);
        const int id = roles.fieldIndex(QStringLiteral("ROLESID"));
        const int name = roles.fieldIndex(QStringLiteral("NAME"));
        for (int row = 0; roles.isOpen() && row < roles.recordCount(); ++row)
            box->addItem(roles.valueAt(row, name).toString(), roles.valueAt(row, id));
    }
}

// The state list follows the postal code of the address nation, or the default address country
// when that field is empty. The text already in the box is put back after the refill, so a state
// the list lacks is not lost.
void TFMemberEdit::fillStates()
{
    auto *state = qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("STATE")));
    QString postal = fields::codeOf(qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("ADDRESSNATION"))));
    if (postal.isEmpty())
        postal = core::programSettings().defaultAddressCountry();
    swim::TNationRegions &regions = swim::TNationRegions::instance();
    const QString text = state->currentText();
    const QSignalBlocker block(state);
    state->clear();
    for (const auto &c : regions.FillStates(regions.NationOfPostcode(postal)))
        state->addItem(c.display, c.code);
    state->setEditText(text);
}

// The choice lists are filled first, so that findData can find the stored club and role ids.
// m_opening keeps the number, groups and birth date as loaded; save and m_list.Save compare
// against them.
void TFMemberEdit::loadRecord()
{
    fillChoiceLists();
    db::TOxaADOClientDataSet &r = m_list.current();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QString &column = it.key();
        QWidget *w = it.value();
        switch (kinds().value(column)) {
        case Text:
            qobject_cast<QLineEdit *>(w)->setText(r.asString(column));
            break;
        case Date:
            qobject_cast<QLineEdit *>(w)->setText(dateText(r.asDateTime(column)));
            break;
        case Code:
            qobject_cast<QComboBox *>(w)->setEditText(r.asString(column));
            break;
        case Sex:
            // A stored 1 selects the second entry ("Damen"); any other value selects the first.
            // writeFields stores the index back, so only 0 or 1 is written.
            qobject_cast<QComboBox *>(w)->setCurrentIndex(r.asInteger(column) == 1 ? 1 : 0);
            break;
        case Check:
            qobject_cast<QCheckBox *>(w)->setChecked(r.asBoolean(column));
            break;
        case Club: case Role: {
            auto *box = qobject_cast<QComboBox *>(w);
            const int index = box->findData(r.asInteger(column));
            // An id missing from the list, such as a deleted club, falls back to the empty entry
            // 0.
            box->setCurrentIndex(index < 0 ? 0 : index);
            break;
        }
        }
    }
    m_opening.number = r.asInteger(QStringLiteral("MEMBERSID"));
    m_opening.groups = r.asString(QStringLiteral("GROUPS"));
    m_opening.birthDate = r.asDateTime(QStringLiteral("BIRTHDATE"));
    m_number->setText(QString::number(m_opening.number));
    m_number->setReadOnly(true);
    // m_notesAtOpening is the copy that writeFields compares with, to decide whether NOTES is
    // rewritten at all.
    m_notes = db::ReadNotes(r.asString(QStringLiteral("NOTES")));
    m_notesAtOpening = m_notes;
    m_noteIndex = 0;
    showNote(0);
    fillStates();

    // The panels are rebuilt before loading, so values matches m_panels index for index. When
    // LoadRegistrations fails, the error is shown and each panel gets back the values it already
    // had.
    buildRegistrationPanels();
    QList<db::RegistrationPanel> values;
    for (TFRegistrationPanel *p : std::as_const(m_panels))
        values.append(p->values());
    if (core::Status st = db::LoadRegistrations(m_dm, m_opening.number, values); !st)
        core::ShowStatusError(st.error().message);
    for (qsizetype i = 0; i < m_panels.size(); ++i)
        m_panels.at(i)->load(values.at(i));
    const core::IniFileBase *ini = settingsIni();
    // Registration panels and their headings are shown only when the Special/Registration setting
    // is true; without a settings file they stay hidden.
    const bool registrations = ini && ini->readBool(core::settingsection::Special, QStringLiteral("Registration"), false);
    m_panelBox->setVisible(registrations);
    for (QLabel *h : std::as_const(m_panelHeadings))
        h->setVisible(registrations);
    const bool courier = ini && ini->readInteger(core::settingsection::Mitglieder, QStringLiteral("RgrNotizFont"), 0) == 1;
    {
        // Blocking the check box's signals keeps the toggled handler from writing the loaded value
        // back to the settings; the font is therefore set by hand on the next line.
        const QSignalBlocker block(m_noteFont);
        m_noteFont->setChecked(courier);
    }
    m_noteText->setFont(courier ? QFont(QStringLiteral("Courier New")) : font());
    // Shows the short date format in upper case beside the date fields.
    m_dateForm->setText(core::shortDateFormat().toUpper());
}

void TFMemberEdit::showEvent(QShowEvent *event)
{
    TOxaForm::showEvent(event);
    // Restoring a minimised window shows it again; what was typed stays.
    if (event->spontaneous())
        return;
    // Every programmatic show reloads the current record, returns to the Person page and focuses
    // the last name.
    loadRecord();
    m_pages->setCurrentIndex(0);
    m_fields.value(QStringLiteral("LASTNAME"))->setFocus();
}

void TFMemberEdit::hideEvent(QHideEvent *event)
{
    TOxaForm::hideEvent(event);
}

bool TFMemberEdit::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click unlocks the number for editing; the event still goes on to the base filter.
    if (watched == m_number && event->type() == QEvent::MouseButtonDblClick) {
        m_number->setReadOnly(false);
        m_number->setFocus();
    }
    auto *state = qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("STATE")));
    auto *postal = qobject_cast<QComboBox *>(m_fields.value(QStringLiteral("ADDRESSNATION")));
    if (state && (watched == state || watched == state->lineEdit()) && event->type() == QEvent::FocusIn)
        fillStates();
    if (postal && watched == postal->lineEdit() && event->type() == QEvent::FocusOut)
        fillStates();
    return TOxaForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- notes

void TFMemberEdit::storeShownNote()
{
    // Stores the shown category before the list or index changes. Line breaks are saved as CRLF;
    // showNote turns them back into plain line breaks.
    if (m_noteIndex < 0 || m_noteIndex >= m_notes.size())
        return;
    m_notes[m_noteIndex].name = m_noteChooser->currentText();
    m_notes[m_noteIndex].text = m_noteText->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

// There is always at least one category: an empty list gets one blank entry. The index is clamped,
// so asking for 5 with three categories shows index 2. The chooser is rebuilt with its signals
// blocked, so the activated handler does not fire.
void TFMemberEdit::showNote(int index)
{
    if (m_notes.isEmpty())
        m_notes.append({QString(), QString()});
    m_noteIndex = std::clamp(index, 0, int(m_notes.size()) - 1);
    const QSignalBlocker block(m_noteChooser);
    m_noteChooser->clear();
    for (const db::NoteCategory &c : std::as_const(m_notes))
        m_noteChooser->addItem(c.name);
    m_noteChooser->setCurrentIndex(m_noteIndex);
    m_noteChooser->setEditText(m_notes.at(m_noteIndex).name);
    QString text = m_notes.at(m_noteIndex).text;
    m_noteText->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    updateNoteLabels();
}

void TFMemberEdit::updateNoteLabels()
{
    // Shows the position 1-based, e.g. "(1)" for the first category, next to the total count.
    m_noteNumber->setText(QStringLiteral("(%1)").arg(m_noteIndex + 1));
    m_noteCount->setText(core::GetText(core::text::Total) + u' ' + QString::number(m_notes.size()));
}

// Stores the category being edited first, so that unsaved typing is part of the result.
QList<db::NoteCategory> TFMemberEdit::noteCategories()
{
    storeShownNote();
    return m_notes;
}

void TFMemberEdit::newNoteCategory()
{
    storeShownNote();
    m_notes.append({QString(), QString()});
    showNote(int(m_notes.size()) - 1);
    m_noteChooser->setFocus();
}

// Deleting the last remaining category leaves one blank one. Otherwise the category that moved
// into the old position is shown, or the new last one: deleting index 2 of three shows index 1.
void TFMemberEdit::deleteNoteCategory()
{
    storeShownNote();
    const int old = m_noteIndex;
    m_notes.removeAt(old);
    if (m_notes.isEmpty())
        m_notes.append({QString(), QString()});
    showNote(std::min(old, int(m_notes.size()) - 1));
    m_noteText->setFocus();
}

// ---------------------------------------------------------------- family and address

QString TFMemberEdit::familyText()
{
    // Reads ZIP, street and last name from the fields as typed, not as stored. A failed lookup
    // returns its error message, which showFamily then shows in the info box.
    auto text = [this](const char *column) {
        return qobject_cast<QLineEdit *>(m_fields.value(QString::fromLatin1(column)))->text();
    };
    db::Members members(m_dm);
    auto family = members.Family(text("ZIP"), text("STREET"), text("LASTNAME"));
    if (!family)
        return family.error().message;
    return db::Members::FamilyText(*family, m_dm.upperCaseNames);
}

void TFMemberEdit::showFamily()
{
    infoBox(familyText(), this);
}

void TFMemberEdit::chooseAddressFrom()
{
    db::Members members(m_dm);
    const QString last = qobject_cast<QLineEdit *>(m_fields.value(QStringLiteral("LASTNAME")))->text();
    // The current record's own id is left out, and a failed lookup is treated like finding no one.
    auto others = members.SameLastName(last, m_list.current().asInteger(QStringLiteral("MEMBERSID")));
    if (!others || others->isEmpty()) {
        warningBox(core::GetText(core::text::NoOtherPersonWithName), this);
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopAddressFrom"));
    for (const db::ListedPerson &n : std::as_const(*others)) {
        // Each entry reads "LASTNAME First, Place" and keeps the person's id as data; the menu
        // opens just below the button.
        QAction *a = menu.addAction(core::Format(QStringLiteral("%s %s, %s"), n.lastName.toUpper(), n.firstName, n.place));
        a->setData(n.id);
    }
    if (QAction *chosen = menu.exec(m_addressFrom->mapToGlobal(QPoint(0, m_addressFrom->height()))))
        copyAddressFrom(chosen->data().toInt());
}

void TFMemberEdit::copyAddressFrom(int memberId)
{
    db::Members members(m_dm);
    // The values come in the order of addressCopyFields; line edits get setText and the code
    // combos get their edit text.
    auto values = members.AddressFields(memberId);
    if (!values || values->isEmpty())
        return;
    const QStringList &columns = db::addressCopyFields();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QWidget *w = m_fields.value(columns.at(i));
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(values->at(i));
        else if (auto *c = qobject_cast<QComboBox *>(w))
            c->setEditText(values->at(i));
    }
}

void TFMemberEdit::pickGroups()
{
    auto *groups = qobject_cast<QLineEdit *>(m_fields.value(QStringLiteral("GROUPS")));
    TFGroupBrowse browse(m_dm, this);
    // A cancelled pick leaves the field unchanged; a picked list is written in upper case.
    if (const auto picked = browse.pickMany(groups->text()))
        groups->setText(picked->toUpper());
}

// ---------------------------------------------------------------- saving

bool TFMemberEdit::cancelHasFocus() const
{
    return m_cancel && m_cancel->hasFocus();
}

void TFMemberEdit::writeFields()
{
    db::TOxaADOClientDataSet &r = m_list.current();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QString &column = it.key();
        QWidget *w = it.value();
        switch (kinds().value(column)) {
        case Text: {
            // Written only when changed. When the text is empty and the column is null, null is
            // kept instead of turning it into an empty string.
            const QString text = qobject_cast<QLineEdit *>(w)->text();
            if (text != r.asString(column))
                r.setValue(column, text.isEmpty() && r.isNull(column) ? QVariant() : QVariant(text));
            break;
        }
        case Date:
            // Text that is not a valid member date is written as an unset date.
            r.setValue(column, db::MemberDateFromText(qobject_cast<QLineEdit *>(w)->text()).value_or(core::DateValue()).days());
            break;
        case Code: {
            const QString code = fields::codeOf(qobject_cast<QComboBox *>(w));
            if (code != r.asString(column))
                r.setValue(column, code);
            break;
        }
        case Sex:
            r.setValue(column, qobject_cast<QComboBox *>(w)->currentIndex());
            break;
        case Check:
            r.setValue(column, qobject_cast<QCheckBox *>(w)->isChecked());
            break;
        case Club: case Role:
            // The empty entry stores 0 for no club or no role.
            r.setValue(column, qobject_cast<QComboBox *>(w)->currentData().toInt());
            break;
        }
    }
    const QList<db::NoteCategory> notes = noteCategories();
    // Untouched notes stay exactly as stored, also when another program wrote them.
    if (notes != m_notesAtOpening)
        r.setValue(QStringLiteral("NOTES"), db::StoreNotes(notes));
}

// Collects the text of every line edit (Text and Date kinds) and the codes of the Code combos,
// then checks them against the opening number, so that keeping the record's own number passes.
// Only after a passing check are the fields written and the record and registration panels saved
// through m_list.Save.
bool TFMemberEdit::save()
{
    db::MemberInput input;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (auto *e = qobject_cast<QLineEdit *>(it.value()))
            input.texts.insert(it.key(), e->text());
        else if (kinds().value(it.key()) == Code)
            input.texts.insert(it.key(), fields::codeOf(qobject_cast<QComboBox *>(it.value())));
    }
    // Text that is not a number gives 0 here.
    const int number = m_number->text().toInt();
    input.number = number;
    if (core::Status st = db::Members(m_dm).CheckInput(input, m_opening.number); !st) {
        const QString &column = st.error().field;
        const bool atNumber = column == u"MEMBERSID";
        QWidget *w = atNumber ? static_cast<QWidget *>(m_number) : m_fields.value(column);
        // Leaving with Cancel does not stop at a bad date or nation; the groups and the number
        // are reported in any case.
        if (!atNumber && column != u"GROUPS" && cancelHasFocus())
            return false;
        core::ShowStatusError(st.error().message);
        // Switches to the page that holds the bad field, unlocks the number when it is at fault,
        // and focuses the field.
        for (int page = 0; w && page < m_pages->count(); ++page)
            if (m_pages->widget(page)->isAncestorOf(w))
                m_pages->setCurrentIndex(page);
        if (atNumber)
            m_number->setReadOnly(false);
        if (w)
            w->setFocus();
        return false;
    }
    writeFields();
    QList<db::RegistrationPanel> panels;
    for (TFRegistrationPanel *p : std::as_const(m_panels))
        panels.append(p->values());
    // The opening values let the list see what changed in number, groups and birth date; a failure
    // keeps the dialog open.
    if (core::Status st = m_list.Save(m_opening, number, panels); !st) {
        core::ShowStatusError(st.error().message);
        return false;
    }
    return true;
}

void TFMemberEdit::accept()
{
    if (save())
        TOxaForm::accept();
}

// Every way out without saving, including after a failed save, cancels the pending edit in the
// member list.
void TFMemberEdit::reject()
{
    m_list.CancelEdit();
    TOxaForm::reject();
}

} // namespace zirmel::ui
