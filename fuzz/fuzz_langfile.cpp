// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: the language-file reader on any bytes, then every kind of lookup the program
// makes (message entries with and without items, form sections, the swim terms).
#include "core/language.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zirmel::core::TLanguage language;
    language.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList &lines = language.lines();
    for (const QChar section : {u'G', u'C', u'S', u'g', u'X'}) {
        for (int n : {-1, 0, 1, 2, 3, 70, 118, 1000, 2147483647}) {
            // An entry is one line: the text of a message never reaches into the next one.
            if (language.GetText(section, n).contains(u'\r'))
                std::abort();
            (void)language.GetText(section, n, 2);
        }
    }
    for (const QString &line : lines) {
        if (!line.startsWith(u'['))
            continue;
        const QStringList form = language.formSection(line.mid(1, line.size() - 2));
        if (form.size() > lines.size())
            std::abort();
    }
    language.LoadSwimTerms();
    return 0;
}
