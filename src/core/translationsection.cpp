// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/translationsection.h"

#include "core/language.h"

#include <QStringList>

namespace zirmel::core {

TOxaTranslationSection::TOxaTranslationSection(const QHash<QString, QString> &values, int language)
{
    // Keys are stored in lower case, and Translate lowers its key too, so lookups match whatever
    // the case.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_values.insert(it.key().toLower(), it.value());
    setLanguage(language);
}

void TOxaTranslationSection::setLanguage(int language)
{
    m_language = language;
    // The prefix is built only here, so the language must be changed through this method for
    // Translate to match the new language.
    m_prefix = TLanguage::languageCode(language) + u'=';
}

void TOxaTranslationSection::setValue(const QString &key, const QString &value)
{
    m_values.insert(key.toLower(), value);
}

QString TOxaTranslationSection::Translate(const QString &key) const
{
    const QString value = m_values.value(key.toLower());
    if (value.isEmpty())
        return key;
    const QStringList items = value.split(u';');
    // Searched from the last item back, so a later item for the same language wins over an earlier
    // one. With prefix "fr=", the value "Name;fr=Nom;de=Name" gives "Nom"; mid(3) drops the first
    // three characters, "fr=" here.
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (items.at(i).startsWith(m_prefix, Qt::CaseInsensitive))
            return items.at(i).mid(3);
    return items.first();
}

QString TOxaTranslationSection::TranslateTags(const QString &text) const
{
    QString result;
    result.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'<', pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'>', open + 1);
        // A "<" without a later ">" ends the tag search, and the rest is copied unchanged.
        if (open < 0 || close < 0) {
            result += QStringView(text).mid(pos);
            break;
        }
        result += QStringView(text).mid(pos, open - pos);
        // The key passed on includes the brackets: "Hi <Name>!" looks up "<Name>", so section keys
        // are written with their brackets.
        result += Translate(text.mid(open, close - open + 1));
        pos = close + 1;
    }
    return result;
}

} // namespace zirmel::core
