// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/members/tffilteredit.h"

#include "core/configsettings.h"
#include "core/dateformat.h"
#include "core/language.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "ui/clubs/choiceselectframe.h"
#include "ui/common/formfields.h"
#include "ui/core/uiservices.h"
#include "ui/db/datasetmodel.h"
#include "ui/members/tfmemberbrowse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zirmel::ui {

namespace {

// A column's kind decides which widget buildConditionPage makes for it and how loadFields and
// writeField convert between that widget and the stored value; kindOf derives it from the column
// name alone.
enum Kind { Text, Upper, Int, Date, Check, Active, Sex, Registration, Operator, Clubs, Roles };

// One line of a condition page: its tab (1 to 4), the label's object name and German caption, and
// up to three column names placed in grid columns 1 to 3; a null entry leaves that grid cell
// empty.
struct Row
{
    int page;
    const char *label;
    const char *caption;
    const char *columns[3];
};

// The three columns follow the pattern minimum, maximum, then the NOT box that inverts the line;
// the null middle of LblZip keeps NOTZIP in the third grid column, lined up with the other NOT
// boxes. Page 4 captions are empty because buildConditionPage takes them from the free field
// captions in the settings.
const Row rows[] = {
    {1, "LblActive", "Personen:", {"ACTIVE", nullptr, nullptr}},
    {1, "LblSex", "Geschlecht:", {"SEX", nullptr, nullptr}},
    {1, "LblGroups", "Nur Gruppen:", {"GROUPS", nullptr, nullptr}},
    {1, "LblGroupsSplit", "", {"GROUPSSPLIT", "GROUPSNEWPAGE", "GROUPSHTMLLINKS"}},
    {1, "LblGroupsPrn", "Nur drucken Gruppen:", {"GROUPSPRN", nullptr, nullptr}},
    {2, "LblYob", "Nur Jahrgänge:", {"YOBMIN", "YOBMAX", "NOTYOB"}},
    {2, "LblName", "Nur Namen:", {"NAMEMIN", "NAMEMAX", "NOTNAME"}},
    {2, "LblZip", "Nur Orte (PLZ):", {"ZIP", nullptr, "NOTZIP"}},
    {2, "LblMembers", "Zusätzliche Mitglieder:", {"MEMBERS", nullptr, "NOTMEMBERS"}},
    {2, "LblRoles", "Nur Funktionen:", {"ROLES", nullptr, "NOTROLES"}},
    {2, "LblMeets", "Veranstaltungen:", {"MEETS", nullptr, "NOTMEETS"}},
    {3, "LblEntry", "Nur Eintritte:", {"ENTRYMIN", "ENTRYMAX", "NOTENTRY"}},
    {3, "LblExit", "Nur Austritte:", {"EXITMIN", "EXITMAX", "NOTEXIT"}},
    {3, "LblClubs", "Nur Vereine:", {"CLUBS", nullptr, "NOTCLUBS"}},
    {3, "LblRegistration", "Lizenz:", {"REGISTRATION", nullptr, nullptr}},
    {3, "LblRegValid", "mindestens gültig bis", {"REGVALIDDATEMIN", nullptr, nullptr}},
    {3, "LblLastMedical", "Letzte medizinische Kontrolle:", {"LASTMEDICALMIN", "LASTMEDICALMAX", "NOTLASTMEDICAL"}},
    {3, "LblNextMedical", "Nächste medizinische Kontrolle:", {"NEXTMEDICALMIN", "NEXTMEDICALMAX", "NOTNEXTMEDICAL"}},
    {4, "LblFree1", "", {"FREEOPERATOR1", "FREEVALUE1", nullptr}},
    {4, "LblFree2", "", {"FREEOPERATOR2", "FREEVALUE2", nullptr}},
    {4, "LblFree3", "", {"FREEOPERATOR3", "FREEVALUE3", nullptr}},
    {4, "LblFree4", "", {"FREEOPERATOR4", "FREEVALUE4", nullptr}},
    {4, "LblFree5", "", {"FREEOPERATOR5", "FREEVALUE5", nullptr}},
    {4, "LblFree6", "", {"FREEOPERATOR6", "FREEVALUE6", nullptr}},
};

// Captions of the three group print options; every other check box, that is each NOT column, falls
// back to "nicht" in buildConditionPage.
const QHash<QString, QString> &checkCaptions()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("GROUPSSPLIT"), QStringLiteral("aufgeteilt in Gruppen drucken")},
        {QStringLiteral("GROUPSNEWPAGE"), QStringLiteral("neue Seite pro Gruppe")},
        {QStringLiteral("GROUPSHTMLLINKS"), QStringLiteral("HTML: Links zu den Gruppen")},
    };
    return map;
}

// The tests run in order and the order matters: NOTYOB or NOTNAME start with NOT and become Check
// before the MIN/MAX tests are reached, and GROUPSSPLIT is Check while GROUPS and GROUPSPRN fall
// through to Upper. Examples: YOBMAX gives Int, NAMEMIN Upper, REGVALIDDATEMIN Date, ZIP and
// FREEVALUE3 Text. SORTCODE would also come out as Text, so callers handle it before asking.
Kind kindOf(const QString &c)
{
    if (c == u"ACTIVE")
        return Active;
    if (c == u"SEX")
        return Sex;
    if (c == u"REGISTRATION")
        return Registration;
    if (c.startsWith(QStringLiteral("FREEOPERATOR")))
        return Operator;
    if (c == u"CLUBS")
        return Clubs;
    if (c == u"ROLES")
        return Roles;
    if (c.startsWith(QStringLiteral("NOT")) || (c.startsWith(QStringLiteral("GROUPS")) && c != u"GROUPS" && c != u"GROUPSPRN"))
        return Check;
    if (c == u"YOBMIN" || c == u"YOBMAX")
        return Int;
    if (c.endsWith(QStringLiteral("MIN")) || c.endsWith(QStringLiteral("MAX")))
        return c.startsWith(QStringLiteral("NAME")) ? Upper : Date;
    if (c == u"GROUPS" || c == u"GROUPSPRN")
        return Upper;
    return Text;
}

// Drops the & mnemonic markers so label texts read cleanly inside the filter description; "&Name:"
// becomes "Name:".
QString plain(const QString &caption)
{
    return QString(caption).remove(u'&');
}

} // namespace

// The constructor builds the widgets only; the filter table is attached and narrowed later in
// start, so the window shows no filter data until start or Edit runs.
TFFilterEdit::TFFilterEdit(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FFilterEdit"));
    setWindowTitle(QStringLiteral("Filter bearbeiten"));
    buildControls();
}

TFFilterEdit::~TFFilterEdit() = default;

// The tab indices are fixed: 0 is the list page, 1 to 4 the condition pages, 5 the members page;
// start, accept and updateStates all rely on these numbers.
void TFFilterEdit::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PgcFilter"));
    m_pages->addTab(buildListPage(), QStringLiteral("Variante wählen"));
    for (int page = 1; page <= 4; ++page)
        m_pages->addTab(buildConditionPage(page), QStringLiteral("Filter &%1").arg(page));
    m_pages->addTab(buildMembersPage(), QStringLiteral("Mitglieder wählen"));
    layout->addWidget(m_pages, 1);
    auto *bottom = new QHBoxLayout;
    m_sortCode = new QComboBox(this);
    m_sortCode->setObjectName(QStringLiteral("CBSortCode"));
    m_sortCode->addItems(db::FilterLabels().sortChoices);
    // The sort combo sits in m_fields like a column so loadFields visits it with the rest, but
    // SORTCODE is special-cased there and in writeField because kindOf would treat it as a line
    // edit.
    m_fields.insert(QStringLiteral("SORTCODE"), m_sortCode);
    connect(m_sortCode, &QComboBox::currentIndexChanged, this, [this] { writeField(QStringLiteral("SORTCODE")); });
    bottom->addWidget(m_sortCode);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFFilterEdit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFFilterEdit::reject);
    // Switching tabs re-evaluates the enabled states, mainly so the sort combo turns off on the
    // members page.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { updateStates(); });
    resize(640, 480);
}

QWidget *TFFilterEdit::buildListPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabList"));
    auto *layout = new QHBoxLayout(page);
    // The model gets its data set only in start, after the shared filter table has been narrowed.
    m_model = new DataSetModel(nullptr, this);
    m_filters = new QListView(page);
    m_filters->setObjectName(QStringLiteral("LstFilters"));
    m_filters->setModel(m_model);
    // Double-click renames a filter; start makes the model editable on its NAME column.
    m_filters->setEditTriggers(QAbstractItemView::DoubleClicked);
    layout->addWidget(m_filters, 1);
    auto *right = new QVBoxLayout;
    m_description = new QPlainTextEdit(page);
    m_description->setObjectName(QStringLiteral("MemoDescription"));
    m_description->setReadOnly(true);
    right->addWidget(m_description, 1);
    auto *buttons = new QHBoxLayout;
    const struct
    {
        const char *name;
        const char *text;
        // The Delete entry has no pointer because deleteFilter returns bool and so does not fit
        // void (TFFilterEdit::*)(); the loop wires it through a lambda instead.
        void (TFFilterEdit::*slot)();
    } defs[] = {{"BtnNew", "Neu", &TFFilterEdit::newFilter},
                {"BtnDelete", "Löschen", nullptr},
                {"BtnReset", "Zurücksetzen", &TFFilterEdit::resetFilter},
                {"BtnAll", "Alle Mitglieder", &TFFilterEdit::allMembers}};
    for (const auto &d : defs) {
        auto *b = new QPushButton(QString::fromUtf8(d.text), page);
        b->setObjectName(QString::fromLatin1(d.name));
        // With autoDefault on, a focused button on this page would take Enter instead of the
        // dialog's OK button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        if (d.slot)
            connect(b, &QPushButton::clicked, this, d.slot);
        else
            connect(b, &QPushButton::clicked, this, [this] { deleteFilter(); });
    }
    right->addLayout(buttons);
    layout->addLayout(right, 2);
    return page;
}

QWidget *TFFilterEdit::buildConditionPage(int pageNumber)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabFilter%1").arg(pageNumber));
    auto *grid = new QGridLayout(page);
    // A default FilterLabels supplies the German choice lists; updateLabels later reads the texts
    // back from the combos, so translated entries replace these in the description.
    const db::FilterLabels german;
    int line = 0;
    for (const Row &r : rows) {
        if (r.page != pageNumber)
            continue;
        QString caption = QString::fromUtf8(r.caption);
        // Page 4 captions come from the program settings: line counts lines on this page only, so
        // LblFree1 takes free field caption 1 and LblFree6 caption 6.
        if (pageNumber == 4)
            caption = core::programSettings().freeFieldCaption(line + 1) + u':';
        auto *label = new QLabel(caption, page);
        label->setObjectName(QString::fromLatin1(r.label));
        grid->addWidget(label, line, 0);
        for (int c = 0; c < 3; ++c) {
            if (!r.columns[c])
                continue;
            const QString column = QString::fromLatin1(r.columns[c]);
            QWidget *w = nullptr;
            switch (kindOf(column)) {
            case Text: case Upper: case Int: case Date: {
                // The object name is E plus the column, for example EYOBMIN; the combos, boxes and
                // frames below use CB, Chk and Fr in the same way, and updateLabels finds the
                // combos again by these names.
                const QByteArray name = QByteArray("E") + column.toLatin1();
                auto *e = fields::lineEdit(name.constData(), 255, page);
                if (kindOf(column) == Upper)
                    fields::keepUpperCase(e);
                // Line edits write once editing ends rather than on each keystroke, so each post
                // stores a finished value.
                connect(e, &QLineEdit::editingFinished, this, [this, column] { writeField(column); });
                w = e;
                break;
            }
            case Check: {
                auto *b = new QCheckBox(checkCaptions().value(column, QStringLiteral("nicht")), page);
                b->setObjectName(QStringLiteral("Chk") + column);
                connect(b, &QCheckBox::toggled, this, [this, column] { writeField(column); });
                w = b;
                break;
            }
            case Active: case Sex: case Registration: case Operator: {
                auto *box = new QComboBox(page);
                box->setObjectName(QStringLiteral("CB") + column);
                const Kind k = kindOf(column);
                if (k == Active)
                    box->addItems(german.activeChoices);
                else if (k == Sex)
                    box->addItems(german.sexChoices);
                else if (k == Registration)
                    box->addItems(german.registrationChoices);
                else
                    for (int op = 0; op <= 7; ++op)
                        box->addItem(db::FreeOperatorText(op));
                connect(box, &QComboBox::currentIndexChanged, this, [this, column] { writeField(column); });
                w = box;
                break;
            }
            case Clubs: case Roles: {
                // The cast gives both branches of the conditional the common base type.
                ChoiceSelectFrame *frame = kindOf(column) == Clubs ? static_cast<ChoiceSelectFrame *>(new ClubSelectFrame(m_dm, page))
                                                                 : new RoleSelectFrame(m_dm, page);
                frame->setObjectName(QStringLiteral("Fr") + column);
                connect(frame, &ChoiceSelectFrame::changed, this, [this, column] { writeField(column); });
                w = frame;
                break;
            }
            }
            // m_fields maps every column to its widget and is what loadFields and writeField walk,
            // so a column added to rows needs a case in both.
            m_fields.insert(column, w);
            grid->addWidget(w, line, c + 1);
        }
        ++line;
    }
    // The stretch row below the last line keeps the lines packed at the top of the page.
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TFFilterEdit::buildMembersPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabMembers"));
    auto *form = new QFormLayout(page);
    m_memberIds = fields::lineEdit("EMemberIds", 0, page);
    auto *pick = new QPushButton(QStringLiteral("..."), page);
    pick->setObjectName(QStringLiteral("BtnPickMembers"));
    pick->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(m_memberIds, 1);
    row->addWidget(pick);
    m_memberOrder = new QComboBox(page);
    m_memberOrder->setObjectName(QStringLiteral("CBMemberOrder"));
    m_memberOrder->addItems(db::FilterLabels().sortChoices);
    form->addRow(fields::label("LblMemberIds", QStringLiteral("&Mitglieder:"), m_memberIds), row);
    form->addRow(fields::label("LblMemberOrder", QStringLiteral("&Sortierung:"), m_memberOrder), m_memberOrder);
    // The member browser starts with the current id text; the text is replaced only when it
    // returns a selection, so cancelling leaves it as it was.
    connect(pick, &QPushButton::clicked, this, [this] {
        TFMemberBrowse browse(m_dm, this);
        if (const auto picked = browse.pickMany(m_memberIds->text()))
            m_memberIds->setText(*picked);
    });
    return page;
}

// ---------------------------------------------------------------- running

void TFFilterEdit::start(const QString &reference)
{
    // m_result starts as the old reference, so closing with Cancel hands it back unchanged.
    m_oldReference = reference;
    m_result = reference;
    db::TOxaADOTable &f = m_dm.TblFilters();
    // A failure to set up the system filters is only reported; the editor still opens.
    if (core::Status st = m_dm.EnsureSystemFilters(); !st)
        core::ShowStatusError(st.error().message);
    // The system row is the quick run's and never shown.
    m_filtered = f.isOpen() && f.PushContext().ok();
    if (m_filtered) {
        (void)f.setIndexName(QString());
        (void)f.setFilterText(QStringLiteral("FILTERSID > 1"));
        f.setFiltered(true);
    }
    m_model->setDataSet(&f);
    m_model->setColumns({{QStringLiteral("NAME"), QString()}});
    m_model->setEditable(true);
    // Selecting in the list moves the table; the row check avoids moving it again when loadFields
    // has just set the list to the table's row.
    connect(m_filters->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &now) {
        if (now.isValid() && now.row() != m_model->currentRow())
            m_model->setCurrentRow(now.row());
    });
    // Every move of the table, whether by the list, locate, append or delete, reloads the
    // condition widgets.
    connect(&f, &db::DataSet::currentChanged, this, [this] { loadFields(); });

    const db::FilterReference ref = db::FilterReference::parse(reference);
    int page = 0;
    // The reference's kind chooses the opening tab: 1 to 4 the matching condition page, KindIds
    // the members page, anything else or an empty reference the list page.
    if (!ref.empty && ref.kind >= 1 && ref.kind <= 4)
        page = ref.kind;
    else if (!ref.empty && ref.kind == db::FilterReference::KindIds)
        page = 5;
    // An unknown, zero or system id leaves the table on its first visible row.
    if (!selectFilter(ref.filterId))
        f.first();
    // Clamped so a stored order outside 0..3 still selects an existing entry.
    m_memberOrder->setCurrentIndex(std::clamp(ref.order, 0, 3));
    m_memberIds->setText(ref.memberIds);
    m_pages->setCurrentIndex(page);
    // Called directly because the moves above need not change the current row and so may not fire
    // currentChanged.
    loadFields();
}

QString TFFilterEdit::Edit(const QString &reference)
{
    // exec blocks until OK, "Alle Mitglieder" or Cancel; done restores the table before the result
    // is returned.
    start(reference);
    exec();
    return m_result;
}

void TFFilterEdit::done(int result)
{
    db::TOxaADOTable &f = m_dm.TblFilters();
    (void)f.checkBrowseMode();
    if (m_filtered) {
        (void)f.PopContext();
        m_filtered = false;
    }
    TOxaForm::done(result);
}

int TFFilterEdit::currentFilterId() const
{
    const db::TOxaADOTable &f = m_dm.TblFilters();
    // Gives 0 when the table is closed or has no rows.
    return f.isOpen() && !f.isEmpty() ? f.asInteger(QStringLiteral("FILTERSID")) : 0;
}

bool TFFilterEdit::selectFilter(int id)
{
    db::TOxaADOTable &f = m_dm.TblFilters();
    // Ids 0 and 1 are always refused, as is any id not found.
    return id > 1 && f.isOpen() && f.locate(QStringLiteral("FILTERSID"), id);
}

void TFFilterEdit::loadFields()
{
    const db::TOxaADOTable &f = m_dm.TblFilters();
    if (!f.isOpen())
        return;
    // Setting widgets fires their change signals; m_loading makes writeField ignore them so
    // loading does not write each value straight back.
    m_loading = true;
    const int row = m_model->currentRow();
    // Keeps the list's highlight on the table's current row.
    if (row >= 0 && m_filters->currentIndex().row() != row)
        m_filters->setCurrentIndex(m_model->index(row, 0));
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QString &column = it.key();
        QWidget *w = it.value();
        // On an empty table every column reads as null: texts are cleared, boxes unchecked and
        // combos set to their first entry.
        const QVariant v = f.isEmpty() ? QVariant() : f.value(column);
        if (column == u"SORTCODE") {
            m_sortCode->setCurrentIndex(std::clamp(v.toInt(), 0, 3));
            continue;
        }
        switch (kindOf(column)) {
        case Text: case Upper:
            qobject_cast<QLineEdit *>(w)->setText(v.toString());
            break;
        case Int:
            qobject_cast<QLineEdit *>(w)->setText(v.isNull() ? QString() : QString::number(v.toInt()));
            break;
        case Date: {
            const core::DateValue d(v.toDouble());
            qobject_cast<QLineEdit *>(w)->setText(d.isSet() ? core::FormatDate(false, d.date()) : QString());
            break;
        }
        case Check:
            qobject_cast<QCheckBox *>(w)->setChecked(v.toBool());
            break;
        case Active: case Sex: case Registration: case Operator:
            // Negative stored values fall back to the first entry.
            qobject_cast<QComboBox *>(w)->setCurrentIndex(std::max(0, v.toInt()));
            break;
        case Clubs: case Roles:
            static_cast<ChoiceSelectFrame *>(w)->setIds(v.toString());
            break;
        }
    }
    m_loading = false;
    // Runs after m_loading is cleared so the description and enabled states match the loaded row.
    updateStates();
}

void TFFilterEdit::writeField(const QString &column)
{
    if (m_loading)
        return;
    db::TOxaADOTable &f = m_dm.TblFilters();
    // With no row to write into the change is dropped; the widget keeps its text until the next
    // load.
    if (!f.isOpen() || f.isEmpty())
        return;
    QWidget *w = m_fields.value(column);
    QVariant value;
    if (column == u"SORTCODE") {
        value = m_sortCode->currentIndex();
    } else {
        switch (kindOf(column)) {
        case Text: case Upper:
            value = qobject_cast<QLineEdit *>(w)->text().trimmed();
            break;
        case Int: {
            bool ok = false;
            const int n = qobject_cast<QLineEdit *>(w)->text().trimmed().toInt(&ok);
            // An empty or non-numeric year becomes the open bound: 1900 for YOBMIN, 2099 for
            // YOBMAX; "19x5" typed into YOBMAX is stored as 2099 and shown so after the reload
            // below.
            value = ok ? QVariant(n) : QVariant(column == u"YOBMIN" ? 1900 : 2099);
            break;
        }
        case Date: {
            const QDate d = core::ParseDateOr(qobject_cast<QLineEdit *>(w)->text().trimmed(), QDate());
            // A date that does not parse is stored as 0.0 days.
            value = d.isValid() ? core::DateValue::fromDate(d).days() : 0.0;
            break;
        }
        case Check:
            value = qobject_cast<QCheckBox *>(w)->isChecked();
            break;
        case Active: case Sex: case Registration: case Operator:
            value = qobject_cast<QComboBox *>(w)->currentIndex();
            break;
        case Clubs: case Roles:
            value = static_cast<ChoiceSelectFrame *>(w)->ids();
            break;
        }
    }
    // Each change is posted at once; a failed post is cancelled so the row leaves edit mode, and
    // the error is shown.
    f.setValue(column, value);
    if (core::Status st = f.post(); !st) {
        f.cancel();
        core::ShowStatusError(st.error().message);
    }
    // Reloading shows the value as stored, trimmed, defaulted or reformatted, and refreshes the
    // description.
    loadFields();
}

void TFFilterEdit::updateLabels()
{
    // Collects the labels and choice texts as they now appear, after any translation of the form,
    // and makes them the current FilterLabels used by FilterDescription and by deleteFilter's
    // question.
    db::FilterLabels labels;
    auto text = [this](const char *name) {
        const QLabel *l = findChild<QLabel *>(QString::fromLatin1(name));
        // A label not found gives an empty text.
        return l ? plain(l->text()) : QString();
    };
    labels.years = text("LblYob");
    labels.names = text("LblName");
    labels.zip = text("LblZip");
    labels.members = text("LblMembers");
    labels.entry = text("LblEntry");
    labels.exit = text("LblExit");
    labels.lastMedical = text("LblLastMedical");
    labels.nextMedical = text("LblNextMedical");
    labels.clubs = text("LblClubs");
    labels.validUntil = text("LblRegValid");
    labels.meets = text("LblMeets");
    auto items = [this](const char *name) {
        QStringList list;
        if (const QComboBox *box = findChild<QComboBox *>(QString::fromLatin1(name)))
            for (int i = 0; i < box->count(); ++i)
                list << box->itemText(i);
        return list;
    };
    labels.activeChoices = items("CBACTIVE");
    labels.sexChoices = items("CBSEX");
    labels.registrationChoices = items("CBREGISTRATION");
    labels.sortChoices = items("CBSortCode");
    // LblFree1 to LblFree6 carry the free field captions set in buildConditionPage.
    for (int i = 1; i <= 6; ++i)
        labels.freeCaptions << text(QStringLiteral("LblFree%1").arg(i).toLatin1().constData());
    db::FilterLabels::setCurrent(labels);
}

QString TFFilterEdit::description() const
{
    return m_description->toPlainText();
}

void TFFilterEdit::updateStates()
{
    const db::TOxaADOTable &f = m_dm.TblFilters();
    if (f.isOpen() && !f.isEmpty()) {
        updateLabels();
        const db::FilterRow row = db::FilterRow::from(f);
        QString text = db::FilterDescription(row, db::FilterLabels::current(),
                                             [this](const QString &ids) { return m_dm.ClubCodes(ids); });
        // Line ends are normalized so the plain text edit shows no stray carriage returns.
        m_description->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        for (int i = 1; i <= 6; ++i)
            m_fields.value(QStringLiteral("FREEVALUE%1").arg(i))->setEnabled(row.freeOperator[i - 1] > 0);
        // The validity date applies only to registration choice 1.
        m_fields.value(QStringLiteral("REGVALIDDATEMIN"))->setEnabled(row.registration == 1);
        m_fields.value(QStringLiteral("GROUPSNEWPAGE"))->setEnabled(row.groupsSplit);
        m_fields.value(QStringLiteral("GROUPSPRN"))->setEnabled(row.groupsSplit);
        // HTML links need the split print and are disabled when each group already starts a new
        // page.
        m_fields.value(QStringLiteral("GROUPSHTMLLINKS"))->setEnabled(row.groupsSplit && !row.groupsNewPage);
    } else {
        m_description->clear();
    }
    // The members page has its own order combo, so the filter's sort code is disabled there.
    m_sortCode->setEnabled(m_pages->currentIndex() != 5);
}

// ---------------------------------------------------------------- buttons

void TFFilterEdit::newFilter()
{
    db::TOxaADOTable &f = m_dm.TblFilters();
    (void)f.checkBrowseMode();
    if (core::Status st = f.append(); !st) {
        core::ShowStatusError(st.error().message);
        return;
    }
    // The new row is posted empty at once, so it exists before any field is written; writeField
    // would otherwise find nothing to write into.
    if (core::Status st = f.post(); !st) {
        f.cancel();
        core::ShowStatusError(st.error().message);
    }
    loadFields();
}

bool TFFilterEdit::deleteFilter()
{
    db::TOxaADOTable &f = m_dm.TblFilters();
    // With at most one row left nothing is deleted; false is also returned for a declined question
    // or failed delete.
    if (f.recordCount() <= 1) {
        core::ShowStatusError(core::GetText(core::text::LastFilterCannotBeDeleted));
        return false;
    }
    if (core::programSettings().confirmDeleteFilter()) {
        // The question names the current variant label and the filter's name; whether it is asked
        // at all comes from the settings.
        const QString text = core::Format(core::GetText(core::text::ReallyDeleteEntry), db::FilterLabels::current().variant,
                                          f.asString(QStringLiteral("NAME")));
        if (!yesNoQuestion(text, this))
            return false;
    }
    if (core::Status st = f.deleteRecord(); !st) {
        core::ShowStatusError(st.error().message);
        return false;
    }
    // Shows whatever row the table lands on after the delete.
    loadFields();
    return true;
}

void TFFilterEdit::resetFilter()
{
    db::TOxaADOTable &f = m_dm.TblFilters();
    if (f.isEmpty())
        return;
    // Declining leaves the row untouched; only on Yes are its conditions reset to defaults and
    // posted.
    if (!yesNoQuestion(core::Format(core::GetText(core::text::ResetFilterToDefaults), f.asString(QStringLiteral("NAME"))), this))
        return;
    f.edit();
    db::DataRow r = f.currentRecord();
    db::TDmoClub::ResetFilterRow(r);
    if (core::Status st = f.post(); !st) {
        f.cancel();
        core::ShowStatusError(st.error().message);
    }
    loadFields();
}

void TFFilterEdit::allMembers()
{
    // An empty result means all members; TOxaForm::accept is called directly so the overridden
    // accept does not build a reference.
    m_result.clear();
    TOxaForm::accept();
}

void TFFilterEdit::accept()
{
    db::TOxaADOTable &f = m_dm.TblFilters();
    (void)f.checkBrowseMode();
    const bool memberPage = m_pages->currentIndex() == 5;
    // The reference is kind@filter@order@ids, where kind is the tab index (0 on the list page, 1
    // to 4 a condition page) or -1 on the members page; page 2, filter 7, order 1 and no ids give
    // "2@7@1@".
    m_result = QString::number(memberPage ? -1 : m_pages->currentIndex()) + u'@' + QString::number(currentFilterId()) +
               u'@' + QString::number(m_memberOrder->currentIndex()) + u'@' + m_memberIds->text().trimmed();
    TOxaForm::accept();
}

} // namespace zirmel::ui
