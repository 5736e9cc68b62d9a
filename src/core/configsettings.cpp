// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/configsettings.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textids.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace zirmel::core {

namespace {

using K = SettingKey;

// Stored defaults. Fields of the settings window come first; their order is the order in
// which load and save visit them.
const QList<SettingKey> keyTable = {
    {u"Config", u"EZmMdbFile", K::Text, u"", true},
    {u"Config", u"EDefinitionDirectory", K::Text, u"", true},
    {u"Config", u"ENationFeatures", K::Text, u"", true},
    {u"Config", u"EHtmlIndexFile", K::Text, u"index.html", true},
    {u"Config", u"EPostCodeDefault", K::Text, u"", true},
    {u"Config", u"ChkConfDelFilter", K::Boolean, u"1", true},
    {u"Config", u"ChkConfDelMember", K::Boolean, u"1", true},
    {u"Config", u"ChkConfDelGroup", K::Boolean, u"1", true},
    {u"Config", u"ChkSaveWindows", K::Boolean, u"1", true},
    {u"Config", u"ELongDate", K::Text, u"d. mmmm yyyy", true},
    {u"Config", u"EShortDate", K::Text, u"d.m.yy", true},
    {u"Config", u"ChkUpperCaseNames", K::Boolean, u"0", true},
    {u"Config", u"ECurrency", K::Text, u"USD", true},
    {u"Mitglieder", u"Free1", K::Text, u"", true},
    {u"Mitglieder", u"Free2", K::Text, u"", true},
    {u"Mitglieder", u"Free3", K::Text, u"", true},
    {u"Mitglieder", u"Free4", K::Text, u"", true},
    {u"Mitglieder", u"Free5", K::Text, u"", true},
    {u"Mitglieder", u"Free6", K::Text, u"", true},
    {u"Mitglieder", u"EMalusGroups", K::Text, u"", true},

    {u"Config", u"lbxLanguage", K::Integer, u"-1", false},
    {u"Config", u"lbxPrnLanguage", K::Integer, u"", false},
    {u"Config", u"lbxHlpLanguage", K::Integer, u"", false},
    {u"Config", u"DefFileAutoCreateExclude", K::Text, u"", false},
    {u"Special", u"Registration", K::Boolean, u"0", false},
    {u"Special", u"DebugFile", K::Text, u"$", false},
    // Addresses of the program's web services; empty means none is used.
    {u"Special", u"OnlineInfoURL", K::Text, u"", false},
    {u"Special", u"ErrorReportURL", K::Text, u"", false},
    {u"Special", u"Homepage", K::Text, u"", false},
    // The largest size one zip entry (a zipped exchange file) may unpack to, in MB.
    {u"Special", u"MaxUnpackedMB", K::Integer, u"512", false},
    {u"Spezial", u"SMCDBAU", K::Boolean, u"0", false},
    {u"Printer", u"PreviewProzent", K::Integer, u"100", false},
    {u"Printer", u"Current", K::Text, u"", false},
    // The classic "c:\" means nothing here; the HTML output chooses its folder when empty.
    {u"Printer", u"HtmlDir", K::Text, u"", false},
    {u"Printer", u"PrnMargin", K::Text, u"", false},
    {u"Printer", u"PrnFonts", K::Text, u"None", false},
    {u"AdressLabels", u"edtCount", K::Integer, u"1", false},
    {u"AdressLabels", u"edtTopOfs", K::Float, u"5", false},
    {u"AdressLabels", u"edtLeftOfs", K::Float, u"3", false},
    {u"AdressLabels", u"edtHSpace", K::Float, u"4", false},
    {u"AdressLabels", u"edtWidth", K::Float, u"70", false},
    {u"AdressLabels", u"edtHeight", K::Float, u"29.7", false},
    {u"AdressLabels", u"edtRowCount", K::Integer, u"10", false},
    {u"AdressLabels", u"edtColCount", K::Integer, u"3", false},
    {u"AdressLabels", u"edtSize", K::Integer, u"10", false},
    {u"AdressLabels", u"ELineHeight", K::Integer, u"10", false},
    {u"BACKUP", u"PgcDataBackup", K::Integer, u"0", false},
    {u"BACKUP", u"PgcDataRestore", K::Integer, u"0", false},
    {u"Mitglieder", u"RgrNotizFont", K::Integer, u"0", false},
    {u"About", u"KnzbDepotNr", K::Text, u"", false},
    {u"TFMain", u"PnlMeetWidth", K::Integer, u"", false},
    {u"TFMember", u"LastMemberID", K::Integer, u"-1", false},
    {u"TFMember", u"FrFilterClub", K::Text, u"", false},
    {u"TFMember", u"LastIndex", K::Text, u"NAME", false},
    {u"TFMeet", u"LastMeetID", K::Integer, u"-1", false},
    {u"TFEResultBrowse", u"LastIndex", K::Text, u"DATE", false},
    // Entry windows and list windows, each in the section of its class.
    {u"", u"CBBest1", K::Integer, u"0", false},
    {u"", u"CBBest2", K::Integer, u"1", false},
    {u"", u"CBBest3", K::Integer, u"2", false},
    {u"", u"Filter", K::Text, u"", false},
    {u"", u"CollectAge", K::Integer, u"99", false},
    {u"", u"RgrNotizFont", K::Integer, u"0", false},
    {u"", u"CLUBIDS", K::Text, u"", false},
    {u"", u"ThirdPool", K::Integer, u"25", false},
};

// Every section and key match goes through this case-insensitive comparison, so "config" and
// "Config" name the same entry.
bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key is lowered before the lookup because m_values holds lower-case keys; a key absent from
// the hash yields an empty string.
QString fieldValue(const QHash<QString, QString> &values, const char16_t *key)
{
    return values.value(QString::fromUtf16(key).toLower());
}

// The lower-case name of EMalusGroups; setValue compares its already lowered name with it, and
// rebuildPenaltyMask reads the group list through it.
const QString penaltyKey = QStringLiteral("emalusgroups");

} // namespace

// The table itself is returned, so its order is also the order in which load and save visit the
// fields.
const QList<SettingKey> &settingKeys()
{
    return keyTable;
}

// An entry whose section matches is returned at once; otherwise the first section-less entry with
// that key is returned, or null. Example: ("TFMember", "LastIndex") gives the TFMember entry,
// ("AnyWindow", "Filter") falls back to the generic Filter entry, and ("AnyWindow", "LastIndex")
// gives null because both LastIndex entries have named sections.
const SettingKey *findSettingKey(const QString &section, const QString &key)
{
    const SettingKey *generic = nullptr;
    for (const SettingKey &entry : keyTable) {
        if (!sameName(entry.key, key))
            continue;
        if (sameName(entry.section, section))
            return &entry;
        // Only the first section-less match is kept, so an earlier generic entry wins over a later
        // one with the same key.
        if (entry.section.isEmpty() && !generic)
            generic = &entry;
    }
    return generic;
}

// Only window fields are seeded, and this key set is final: setValue refuses keys that are missing
// here. The two path fields then get paths inside dataDir. For example, "/srv/zm" gives
// "/srv/zm/zirmel.db" and "/srv/zm/zirmel-Defs/". A trailing slash is not doubled. The mask is
// compiled last, so it reflects the default group list.
ConfigSettings::ConfigSettings(const QString &dataDir)
{
    for (const SettingKey &entry : keyTable) {
        if (entry.windowField)
            m_values.insert(entry.key.toString().toLower(), entry.defaultValue.toString());
    }
    // Native separators become "/" so the trailing-slash check here and in definitionDirectory
    // sees one separator style.
    const QString dir = QDir::fromNativeSeparators(dataDir);
    const QString base = dir.endsWith(u'/') ? dir : dir + u'/';
    m_values.insert(QStringLiteral("ezmmdbfile"), base + QStringLiteral("zirmel.db"));
    m_values.insert(QStringLiteral("edefinitiondirectory"), base + QStringLiteral("zirmel-Defs/"));
    rebuildPenaltyMask();
}

QStringList ConfigSettings::currencyChoices()
{
    return {
        QStringLiteral("USD - US Dollars"),        QStringLiteral("EUR - Euro"),
        QStringLiteral("AUD - Australia Dollars"), QStringLiteral("CAD - Canada Dollars"),
        QStringLiteral("CHF - Switzerland Franks"), QStringLiteral("DKK - Denmark Kroner"),
        QStringLiteral("FIM - Finland Markka"),    QStringLiteral("GBP - Great Britain Pounds"),
        QStringLiteral("GRD - Greece Drachmas"),   QStringLiteral("ILS - Israel New Shekels"),
        QStringLiteral("ISK - Iceland Krona"),     QStringLiteral("JPY - Japan Yen"),
        QStringLiteral("NOK - Norway Kroner"),     QStringLiteral("NZD - New Zealand Dollars"),
        QStringLiteral("PLN - Polish Zloty"),      QStringLiteral("RUR - Russia Rubles"),
        QStringLiteral("SEK - Sweden Krona"),      QStringLiteral("ZAR - South Africa Rand"),
    };
}

// Lookups ignore case; a key that is not a window field gives an empty string.
QString ConfigSettings::value(const QString &key) const
{
    return m_values.value(key.toLower());
}

void ConfigSettings::setValue(const QString &key, const QString &value)
{
    const QString name = key.toLower();
    // Unknown keys are dropped, so neither setValue nor load can add entries to m_values.
    if (!m_values.contains(name))
        return;
    m_values.insert(name, value);
    // A change of the penalty groups recompiles the mask at once, so isPenalised always sees the
    // current list.
    if (name == penaltyKey)
        rebuildPenaltyMask();
}

// Only the window fields of the given section are read, in table order. Each read falls back to
// the current value, so a key the file lacks keeps its default or earlier value.
void ConfigSettings::load(const IniFileBase &ini, const QString &section)
{
    for (const SettingKey &entry : keyTable) {
        if (!entry.windowField || !sameName(entry.section, section))
            continue;
        const QString key = entry.key.toString();
        const QString current = value(key);
        switch (entry.kind) {
        case SettingKey::Boolean:
            // The current value counts as true only when it is "1"; going through setBoolValue
            // stores the result as "1" or "0" whatever form the file used.
            setBoolValue(key, ini.readBool(section, key, current == u"1"));
            break;
        case SettingKey::Integer:
            setValue(key, QString::number(ini.readInteger(section, key, current.toInt())));
            break;
        case SettingKey::Float:
            // The shortest text that reads back as the same double is stored, so 29.7 stays
            // "29.7".
            setValue(key, QString::number(ini.readFloat(section, key, current.toDouble()), 'g',
                                          QLocale::FloatingPointShortest));
            break;
        case SettingKey::Text:
            setValue(key, ini.readString(section, key, current));
            break;
        }
        // m_loaded records the value after conversion to stored form, which is what save compares
        // against. A key missing from the file is removed, so the next save writes it.
        if (ini.valueExists(section, key))
            m_loaded.insert(key.toLower(), value(key));
        else
            m_loaded.remove(key.toLower());
    }
}

void ConfigSettings::save(IniFileBase &ini, const QString &section) const
{
    // The Batch object lives across the whole loop, so all of this section's writes happen within
    // it.
    const IniFileBase::Batch batch(ini);
    for (const SettingKey &entry : keyTable) {
        if (!entry.windowField || !sameName(entry.section, section))
            continue;
        const QString key = entry.key.toString();
        const QString current = value(key);
        const auto loaded = m_loaded.constFind(key.toLower());
        // A field is written when it has no recorded value, differs from that value, or is missing
        // from the file. Example: "USD" loaded and unchanged, with the key present, is not
        // written, so another program's newer value survives. Once the user picks "EUR", it is
        // written.
        if (loaded == m_loaded.cend() || *loaded != current || !ini.valueExists(section, key))
            ini.writeString(section, key, current);
        // The record is updated even when nothing is written, so the next save compares against
        // this state; this is why m_loaded is mutable.
        m_loaded.insert(key.toLower(), current);
    }
}

void ConfigSettings::loadConfig(const IniFileBase &ini)
{
    load(ini, settingsection::Config);
}

void ConfigSettings::loadMitglieder(const IniFileBase &ini)
{
    load(ini, settingsection::Mitglieder);
}

void ConfigSettings::load(const IniFileBase &ini)
{
    loadConfig(ini);
    loadMitglieder(ini);
}

void ConfigSettings::saveConfig(IniFileBase &ini) const
{
    save(ini, settingsection::Config);
}

void ConfigSettings::saveMitglieder(IniFileBase &ini) const
{
    save(ini, settingsection::Mitglieder);
}

void ConfigSettings::save(IniFileBase &ini) const
{
    // One Batch spans both sections; each section save opens its own inner one as well.
    const IniFileBase::Batch batch(ini);
    saveConfig(ini);
    saveMitglieder(ini);
}

QString ConfigSettings::databaseFile() const
{
    return fieldValue(m_values, u"EZmMdbFile").trimmed();
}

// Example: " /x/defs " gives "/x/defs/". An empty field stays empty, and htmlTemplatePath then
// yields just "default.htt".
QString ConfigSettings::definitionDirectory() const
{
    const QString dir = fieldValue(m_values, u"EDefinitionDirectory").trimmed();
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}

Status ConfigSettings::createDefinitionDirectory() const
{
    const QString dir = definitionDirectory();
    // Very short paths, such as an empty field or "/", count as existing without mkpath being
    // tried.
    if (dir.size() < 3)
        return Status();
    // The result of mkpath is not used. Success is judged by whether the folder exists afterwards,
    // so a folder that already exists also passes.
    QDir().mkpath(dir);
    if (!QFileInfo(dir).isDir())
        return Error(Error::Failed, dir + u'\n' + GetText(core::text::FolderCannotBeCreated)).at(dir);
    return Status();
}

QString ConfigSettings::htmlIndexFile() const
{
    return fieldValue(m_values, u"EHtmlIndexFile").trimmed();
}

QString ConfigSettings::htmlTemplatePath() const
{
    return definitionDirectory() + QStringLiteral("default.htt");
}

QString ConfigSettings::defaultAddressCountry() const
{
    return fieldValue(m_values, u"EPostCodeDefault").trimmed();
}

QString ConfigSettings::featureCountry() const
{
    return fieldValue(m_values, u"ENationFeatures").trimmed();
}

bool ConfigSettings::isSUI() const
{
    // featureCountry is trimmed and the comparison ignores case, so " sui" also counts.
    return sameName(featureCountry(), u"SUI");
}

QString ConfigSettings::currencyCode() const
{
    return fieldValue(m_values, u"ECurrency").trimmed();
}

bool ConfigSettings::upperCaseNames() const
{
    // Only the exact text "1" means on; any other stored text counts as off.
    return fieldValue(m_values, u"ChkUpperCaseNames") == u"1";
}

bool ConfigSettings::confirmDeleteFilter() const
{
    return fieldValue(m_values, u"ChkConfDelFilter") == u"1";
}

bool ConfigSettings::confirmDeleteMember() const
{
    return fieldValue(m_values, u"ChkConfDelMember") == u"1";
}

bool ConfigSettings::confirmDeleteGroup() const
{
    return fieldValue(m_values, u"ChkConfDelGroup") == u"1";
}

int ConfigSettings::windowSavingMode() const
{
    // On maps to 0 and anything else to 2; 1 is never returned.
    return fieldValue(m_values, u"ChkSaveWindows") == u"1" ? 0 : 2;
}

QString ConfigSettings::shortDateText() const
{
    // Date format texts are returned as stored, without the trimming the other text getters apply.
    return fieldValue(m_values, u"EShortDate");
}

QString ConfigSettings::longDateText() const
{
    return fieldValue(m_values, u"ELongDate");
}

QString ConfigSettings::freeFieldCaption(int n) const
{
    // The key is "Free1" to "Free6"; an n outside that range names no field and gives an empty
    // caption.
    return value(QStringLiteral("Free%1").arg(n));
}

// This runs from the constructor and from setValue whenever EMalusGroups changes. Loading the
// Mitglieder section goes through setValue, so it recompiles too.
void ConfigSettings::rebuildPenaltyMask()
{
    // The extra pattern keeps an empty list from matching every member (a mask without
    // patterns matches everything).
    m_penaltyMask.compile(m_values.value(penaltyKey) + QStringLiteral(", @@@@"));
}

bool ConfigSettings::isPenalised(const QString &memberGroups) const
{
    return m_penaltyMask.match(memberGroups);
}

void ConfigSettings::applyDateFormats() const
{
    // The stored format texts are passed on unchanged; nothing here checks them.
    ApplyDateFormats(shortDateText(), longDateText());
}

ConfigSettings &programSettings()
{
    // A function-local static is built on the first call, with the working directory at that
    // moment; later directory changes do not move the default paths.
    static ConfigSettings settings(QDir::currentPath());
    return settings;
}

} // namespace zirmel::core
