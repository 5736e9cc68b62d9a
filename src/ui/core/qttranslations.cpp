// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace zirmel::ui {

QString qtLanguageFor(const QString &programLanguage)
{
    // The program's codes name countries where a language has several of them.
    static const struct
    {
        const char16_t *program;
        const char16_t *qt;
    } map[] = {{u"ch", u"de"}, {u"at", u"de"}, {u"us", u"en"}, {u"uk", u"en"}, {u"dk", u"da"}, {u"se", u"sv"},
               {u"no", u"nb"}, {u"cz", u"cs"}, {u"si", u"sl"}, {u"mx", u"es"}};
    for (const auto &m : map)
        if (programLanguage == QStringView(m.program))
            return QString::fromUtf16(m.qt);
    return programLanguage;
}

bool useQtTranslations(const QString &programLanguage)
{
    // The application's one translator of Qt's texts, replaced at each change of language.
    static std::unique_ptr<QTranslator> current;
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    const QString language = qtLanguageFor(programLanguage);
    if (language.isEmpty() || language == u"en")
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qt_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

} // namespace zirmel::ui
