// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/tfconfig.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "swim/nationregions.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

const QString configSection = QStringLiteral("Config");
const QString membersSection = QStringLiteral("Mitglieder");

// The text fields and check boxes of the window, by key; the combo boxes and file fields are
// handled one by one.
const char16_t *const textKeys[] = {u"EHtmlIndexFile", u"ELongDate", u"EShortDate"};
// Each key here and in the two tables around it must be the objectName of a widget of the matching
// type made in buildPages. toControls and fromControls use the result of findChild without a null
// check.
const char16_t *const checkKeys[] = {u"ChkConfDelFilter", u"ChkConfDelMember", u"ChkConfDelGroup", u"ChkSaveWindows",
                                     u"ChkUpperCaseNames"};
const char16_t *const memberKeys[] = {u"Free1", u"Free2", u"Free3", u"Free4", u"Free5", u"Free6", u"EMalusGroups"};

QString key(const char16_t *k)
{
    return QString::fromUtf16(k);
}

// The combo items carry codes as their data. The stored code is trimmed and upper-cased, then
// matched without regard to case, so " ch " finds an item with data "CH". An empty or unknown code
// selects index 0, which is the empty entry in the nation and post-code lists and the first
// currency otherwise.
void selectCode(QComboBox *box, const QString &code)
{
    const int index = box->findData(code.trimmed().toUpper(), Qt::UserRole, Qt::MatchFixedString);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// Only the controls are built here; values reach them later through initialise or showConfig.
TFConfig::TFConfig(core::ConfigSettings &settings, core::TOxaIniFile &ini, QWidget *parent)
    : TOxaForm(parent), m_settings(settings), m_ini(ini)
{
    setObjectName(QStringLiteral("FConfig"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    buildPages();
}

// Each settings control is named after its settings key and gets a "tag" property: 1 on the Datei
// and Allgemein pages, 99 on the Mitglieder page.
void TFConfig::buildPages()
{
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PgcConfig"));
    layout->addWidget(m_pages);

    auto tagged = [](QWidget *w, const QString &name, int tag) {
        w->setObjectName(name);
        w->setProperty("tag", tag);
        return w;
    };
    // The buddy makes the "&" letter of the label move focus to its field.
    auto label = [](const QString &name, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text);
        l->setObjectName(name);
        l->setBuddy(buddy);
        return l;
    };

    // Page "Datei": the files the program works with.
    auto *file = new QWidget;
    file->setObjectName(QStringLiteral("TabFile"));
    auto *fileForm = new QFormLayout(file);
    m_dbFile = new FileEdit(FileEdit::OpenFile);
    tagged(m_dbFile, QStringLiteral("EZmMdbFile"), 1);
    m_dbFile->setFilter(QStringLiteral("Zirmel DB (*.db)|*.db|Alle Dateien (*.*)|*.*"));
    m_dbFile->setToolTip(QStringLiteral("Datenbankdatei"));
    m_defDir = new FileEdit(FileEdit::Folder);
    tagged(m_defDir, QStringLiteral("EDefinitionDirectory"), 1);
    m_defDir->setToolTip(QStringLiteral("Verzeichnis der Listendefinitionen"));
    auto *html = new QLineEdit;
    tagged(html, QStringLiteral("EHtmlIndexFile"), 1);
    fileForm->addRow(label(QStringLiteral("LblMdbFile"), QStringLiteral("&Datenbank:"), m_dbFile), m_dbFile);
    fileForm->addRow(label(QStringLiteral("LblDefDir"), QStringLiteral("&Listendefinitionen:"), m_defDir), m_defDir);
    fileForm->addRow(label(QStringLiteral("LblHtmlIndex"), QStringLiteral("&HTML-Indexdatei:"), html), html);
    m_pages->addTab(file, QStringLiteral("Datei"));

    // Page "Allgemein": country, currency, dates and the questions before deleting.
    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("TabGeneral"));
    auto *generalForm = new QFormLayout(general);
    m_nation = new QComboBox;
    tagged(m_nation, QStringLiteral("ENationFeatures"), 1);
    m_postCode = new QComboBox;
    tagged(m_postCode, QStringLiteral("EPostCodeDefault"), 1);
    m_currency = new QComboBox;
    tagged(m_currency, QStringLiteral("ECurrency"), 1);
    for (const QString &choice : core::ConfigSettings::currencyChoices())
        m_currency->addItem(choice, choice.section(QStringLiteral(" - "), 0, 0));
    auto *shortDate = new QLineEdit;
    tagged(shortDate, QStringLiteral("EShortDate"), 1);
    auto *longDate = new QLineEdit;
    tagged(longDate, QStringLiteral("ELongDate"), 1);
    generalForm->addRow(label(QStringLiteral("LblNationFeatures"), QStringLiteral("&Landesspezifische Funktionen:"), m_nation),
                        m_nation);
    generalForm->addRow(label(QStringLiteral("LblPostCode"), QStringLiteral("&Heimatland der Adressen:"), m_postCode),
                        m_postCode);
    generalForm->addRow(label(QStringLiteral("LblCurrency"), QStringLiteral("&Währung:"), m_currency), m_currency);
    generalForm->addRow(label(QStringLiteral("LblShortDate"), QStringLiteral("&Kurzes Datumsformat:"), shortDate), shortDate);
    generalForm->addRow(label(QStringLiteral("LblLongDate"), QStringLiteral("La&nges Datumsformat:"), longDate), longDate);
    // The order of this table is the order the boxes appear in. Its keys must match checkKeys.
    const struct { const char16_t *key; const char *text; } checks[] = {
        {u"ChkUpperCaseNames", "Nachnamen in &Grossbuchstaben"},
        {u"ChkConfDelMember", "Vor dem Löschen eines &Mitglieds fragen"},
        {u"ChkConfDelGroup", "Vor dem Löschen einer G&ruppe fragen"},
        {u"ChkConfDelFilter", "Vor dem Löschen einer &Filtervariante fragen"},
        {u"ChkSaveWindows", "&Fensterpositionen speichern"},
    };
    for (const auto &c : checks) {
        // fromUtf8 is needed because some texts hold umlauts in narrow literals.
        auto *box = new QCheckBox(QString::fromUtf8(c.text));
        tagged(box, key(c.key), 1);
        generalForm->addRow(box);
    }
    auto *reset = new QPushButton(QStringLiteral("Fenster auf Standard setzen"));
    reset->setObjectName(QStringLiteral("BtnResetWindows"));
    // The reset acts at once; Cancel does not undo it.
    connect(reset, &QPushButton::clicked, this, &TFConfig::resetWindowPlacements);
    generalForm->addRow(reset);
    m_pages->addTab(general, QStringLiteral("Allgemein"));

    // Page "Mitglieder": captions of the free fields and the penalised groups.
    auto *members = new QWidget;
    members->setObjectName(QStringLiteral("TabMembers"));
    auto *membersForm = new QFormLayout(members);
    for (int i = 1; i <= 6; ++i) {
        auto *edit = new QLineEdit;
        tagged(edit, QStringLiteral("Free%1").arg(i), 99);
        membersForm->addRow(label(QStringLiteral("LblFree%1").arg(i), QStringLiteral("Freies Feld %1:").arg(i), edit),
                            edit);
    }
    auto *malus = new QLineEdit;
    tagged(malus, QStringLiteral("EMalusGroups"), 99);
    malus->setToolTip(QStringLiteral("Gruppen, deren Mitglieder einen Zuschlag auf die Meldezeit erhalten"));
    membersForm->addRow(label(QStringLiteral("LblMalusGroups"), QStringLiteral("&Zuschlag für Gruppen:"), malus), malus);
    m_pages->addTab(members, QStringLiteral("Mitglieder"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // Both signals are routed through this window's accept and reject, so OK runs the checks in
    // the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFConfig::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFConfig::reject);
    layout->addWidget(buttons);
    resize(560, 420);
}

// Each list starts with an empty item with empty data, which stands for "no choice" when
// selectCode finds no match. FillNations gets whether the screen language is German.
void TFConfig::fillCountryLists()
{
    const swim::TNationRegions &nations = swim::TNationRegions::instance();
    m_nation->clear();
    m_nation->addItem(QString(), QString());
    for (const auto &c : nations.FillNations(
        core::TLanguage::locale(core::TLanguage::instance().ScreenLanguage).language() == QLocale::German))
        m_nation->addItem(c.display, c.code);
    m_postCode->clear();
    m_postCode->addItem(QString(), QString());
    for (const auto &c : nations.FillPostcodes())
        m_postCode->addItem(c.display, c.code);
}

// The order matters. The database driver is checked before anything is loaded. The country lists
// are filled before toControls, because selectCode can only select existing items. If the
// definition folder cannot be created, the function returns before the window saving mode, the
// members section and the program-wide copy are applied. Finally, m_openedDatabase records the
// starting file that accept compares against.
core::Status TFConfig::initialise()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return core::Error(core::Error::Failed, core::GetText(core::text::DatabaseDriverMissing));
    core::ShowStatusText(core::GetText(core::text::LoadingSettings));
    fillCountryLists();
    m_settings.loadConfig(m_ini);
    toControls();
    if (core::Status st = m_settings.createDefinitionDirectory(); !st)
        return st;
    setWindowSavingMode(m_settings.windowSavingMode());
    m_settings.loadMitglieder(m_ini);
    applyProgramWide();
    m_openedDatabase = m_settings.databaseFile();
    return {};
}

void TFConfig::toControls()
{
    // The two file fields and the three combo boxes are set one by one; the key tables cover the
    // rest.
    m_dbFile->setText(m_settings.value(QStringLiteral("EZmMdbFile")));
    m_defDir->setText(m_settings.value(QStringLiteral("EDefinitionDirectory")));
    selectCode(m_nation, m_settings.value(QStringLiteral("ENationFeatures")));
    selectCode(m_postCode, m_settings.value(QStringLiteral("EPostCodeDefault")));
    selectCode(m_currency, m_settings.value(QStringLiteral("ECurrency")));
    for (const char16_t *k : textKeys)
        findChild<QLineEdit *>(key(k))->setText(m_settings.value(key(k)));
    for (const char16_t *k : checkKeys)
        findChild<QCheckBox *>(key(k))->setChecked(m_settings.boolValue(key(k)));
    for (const char16_t *k : memberKeys)
        findChild<QLineEdit *>(key(k))->setText(m_settings.value(key(k)));
}

// Path fields are trimmed and the other text fields are stored as typed. The combo boxes store the
// code in the item data, not the display text.
void TFConfig::fromControls()
{
    m_settings.setValue(QStringLiteral("EZmMdbFile"), m_dbFile->text().trimmed());
    m_settings.setValue(QStringLiteral("EDefinitionDirectory"), m_defDir->text().trimmed());
    m_settings.setValue(QStringLiteral("ENationFeatures"), m_nation->currentData().toString());
    m_settings.setValue(QStringLiteral("EPostCodeDefault"), m_postCode->currentData().toString());
    m_settings.setValue(QStringLiteral("ECurrency"), m_currency->currentData().toString());
    for (const char16_t *k : textKeys)
        m_settings.setValue(key(k), findChild<QLineEdit *>(key(k))->text());
    for (const char16_t *k : checkKeys)
        m_settings.setBoolValue(key(k), findChild<QCheckBox *>(key(k))->isChecked());
    for (const char16_t *k : memberKeys)
        m_settings.setValue(key(k), findChild<QLineEdit *>(key(k))->text());
}

void TFConfig::applyProgramWide()
{
    // Windows that have no settings handed to them (the member dialog's free-field captions,
    // the default address country) read the program-wide copy.
    if (&m_settings != &core::programSettings())
        core::programSettings() = m_settings;
    m_settings.applyDateFormats();
}

bool TFConfig::showConfig(int page)
{
    // A page outside the tab range, such as -1 or 5, falls back to the Datei page.
    m_pages->setCurrentIndex(page >= 0 && page < m_pages->count() ? page : PageFile);
    // The controls are reloaded from the settings on each showing, so edits left by an earlier
    // Cancel are dropped.
    toControls();
    m_openedDatabase = m_settings.databaseFile();
    return exec() == QDialog::Accepted;
}

// Nothing is stored until both paths pass. On a failure the window stays open, on the Datei page,
// with focus in the faulty field. An empty database path fails the first check.
void TFConfig::accept()
{
    const QString db = m_dbFile->text().trimmed();
    if (!QFileInfo(db).isFile()) {
        warningBox(db + u'\n' + core::GetText(core::text::FileDoesNotExist), this);
        m_pages->setCurrentIndex(PageFile);
        m_dbFile->setFocus();
        return;
    }
    const QString dir = m_defDir->text().trimmed();
    if (!QFileInfo(dir).isDir()) {
        warningBox(core::Format(core::GetText(core::text::FolderDoesNotExist), dir), this);
        m_pages->setCurrentIndex(PageFile);
        m_defDir->setFocus();
        return;
    }
    fromControls();
    setWindowSavingMode(m_settings.windowSavingMode());
    {
        // The batch covers both saves and ends at the closing brace, before the members section is
        // read back.
        const core::IniFileBase::Batch batch(m_ini);
        m_settings.saveConfig(m_ini);
        m_settings.saveMitglieder(m_ini);
    }
    // Loading the members section again rebuilds the penalty mask from the new groups.
    m_settings.loadMitglieder(m_ini);
    applyProgramWide();
    // The dialog closes before the signals are sent, and the settings and the program-wide copy
    // are already updated when listeners react.
    QDialog::accept();
    emit settingsApplied();
    const QString changed = m_settings.databaseFile();
    // The comparison ignores case, so "C:/Daten/Z.db" after "c:/daten/z.db" sends no signal;
    // m_openedDatabase then becomes the base for the next OK.
    if (changed.compare(m_openedDatabase, Qt::CaseInsensitive) != 0) {
        m_openedDatabase = changed;
        emit databaseFileChanged(changed);
    }
}

void TFConfig::resetWindowPlacements()
{
    // Both the stored section and the placement of every open window are reset, independent of OK
    // or Cancel.
    m_ini.eraseSection(QStringLiteral("Windows"));
    for (FormBehaviour *b : FormBehaviour::all())
        b->resetPlacement();
}

} // namespace zirmel::ui
