// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/inifilebase.h"
#include "core/oxamask.h"
#include "core/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace zirmel::core {

// Section names of the settings file.
namespace settingsection {
inline const QString Config = QStringLiteral("Config");
inline const QString Mitglieder = QStringLiteral("Mitglieder");
inline const QString Windows = QStringLiteral("Windows");
inline const QString Special = QStringLiteral("Special");
inline const QString Spezial = QStringLiteral("Spezial");
inline const QString Printer = QStringLiteral("Printer");
inline const QString AdressLabels = QStringLiteral("AdressLabels");
inline const QString Backup = QStringLiteral("BACKUP");
inline const QString About = QStringLiteral("About");
} // namespace settingsection

// One key of the settings file with its stored default.
struct SettingKey
{
    enum Kind { Text, Boolean, Integer, Float };

    QStringView section;        // empty: the section named after the window class that uses it
    QStringView key;
    Kind kind;
    QStringView defaultValue;   // in stored form ("1" for a boolean that is on)
    bool windowField;           // a field of the settings window, held by ConfigSettings
};

// Every fixed key of the settings file, the settings window's fields first. The fields
// EZmMdbFile and EDefinitionDirectory have no fixed default (they lie in the data folder).
const QList<SettingKey> &settingKeys();
// The entry of key in section (a section-less entry matches any section); null when unknown.
const SettingKey *findSettingKey(const QString &section, const QString &key);

// The fields of the settings window and what the program derives from them. The window shows
// and edits these values; load and save use the same keys and encodings as its controls.
class ConfigSettings
{
public:
    // dataDir is the folder of the default database file and definition folder (the working
    // directory at start).
    explicit ConfigSettings(const QString &dataDir);

    // The 18 currency choices, "USD - US Dollars" ...; the field stores the code before " - ".
    static QStringList currencyChoices();

    // Value of a settings-window field in stored form (booleans "1"/"0"); empty for other keys,
    // which setValue ignores.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    bool boolValue(const QString &key) const { return value(key) == u"1"; }
    void setBoolValue(const QString &key, bool on) { setValue(key, on ? QStringLiteral("1") : QStringLiteral("0")); }

    // Stored values replace the current ones; keys not stored keep them. Saving writes the
    // fields this object changed since it loaded or saved them, and those the file lacks: a
    // value another program stored meanwhile stays unless this program changed it too.
    void loadConfig(const IniFileBase &ini);       // section Config
    void loadMitglieder(const IniFileBase &ini);   // section Mitglieder (free-field captions, penalty groups)
    void load(const IniFileBase &ini);
    void saveConfig(IniFileBase &ini) const;
    void saveMitglieder(IniFileBase &ini) const;
    void save(IniFileBase &ini) const;

    QString databaseFile() const;
    // Trimmed, ending in "/"; an empty field gives an empty text.
    QString definitionDirectory() const;
    // The definition folder with its missing parents; a path shorter than 3 characters counts
    // as existing. The error names the folder (file) and says it cannot be created (G/2).
    Status createDefinitionDirectory() const;
    QString htmlIndexFile() const;
    // definitionDirectory() + "default.htt".
    QString htmlTemplatePath() const;
    // Two-letter home country of addresses (empty: none).
    QString defaultAddressCountry() const;
    // Three-letter country whose special functions are on.
    QString featureCountry() const;
    bool isSUI() const;
    QString currencyCode() const;
    bool upperCaseNames() const;
    bool confirmDeleteFilter() const;
    bool confirmDeleteMember() const;
    bool confirmDeleteGroup() const;
    // Window saving mode: 0 (windows save their placement) with ChkSaveWindows on, else 2.
    int windowSavingMode() const;
    QString shortDateText() const;
    QString longDateText() const;
    // Caption of member free field n (1 to 6).
    QString freeFieldCaption(int n) const;
    // True when memberGroups (a member's group field) matches the penalty groups. An empty
    // penalty list matches no member.
    bool isPenalised(const QString &memberGroups) const;

    // Makes the date formats program-wide (after loading and after every confirmed change).
    void applyDateFormats() const;

private:
    void load(const IniFileBase &ini, const QString &section);
    void save(IniFileBase &ini, const QString &section) const;
    void rebuildPenaltyMask();

    QHash<QString, QString> m_values;   // lower-case key -> stored value
    // Lower-case key -> value as last loaded or saved; saving, though const, keeps it current.
    mutable QHash<QString, QString> m_loaded;
    TOxaMask m_penaltyMask;
};

// The settings of the running program (made with the working directory on first use).
ConfigSettings &programSettings();

} // namespace zirmel::core
