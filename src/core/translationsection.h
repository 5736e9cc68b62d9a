// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QHash>
#include <QString>

namespace zirmel::core {

// Translates the texts of one section of a list definition file. A value holds the
// translations of its key as ";"-separated items "code=text"; an item without code (normally
// the first) is the default: "Name;fr=Nom;de=Name".
class TOxaTranslationSection
{
public:
    TOxaTranslationSection() = default;
    // values: the section's key=value pairs (keys compare without regard to case);
    // language: the index of the language to translate into.
    TOxaTranslationSection(const QHash<QString, QString> &values, int language);

    void setLanguage(int language);
    int language() const { return m_language; }
    void setValue(const QString &key, const QString &value);

    // The item of the language, else the first item; a key without value gives the key itself.
    QString Translate(const QString &key) const;
    // Every "<...>" part of text replaced by the translation of that part, brackets included
    // (so an unknown key stays as it was).
    QString TranslateTags(const QString &text) const;

private:
    QHash<QString, QString> m_values; // keys in lower case
    int m_language = 0;
    QString m_prefix;                 // language code + "="
};

} // namespace zirmel::core
