// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: the INI reader on any bytes, every lookup on what it read, and the writer's
// promise that whatever it accepts reads back: a key set with names and a value taken from the
// input must come back, and a text file stays a text file.
#include "core/inidocument.h"

#include <cstdint>
#include <cstdlib>

namespace {

using zirmel::core::IniDocument;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The value as the writer stores it: one line, control characters other than tabs as blanks.
QString asStored(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : value) {
        if (c.unicode() < 0x20 && c != u'\t')
            c = u' ';
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const zirmel::core::Result<IniDocument> read = IniDocument::read(bytes);
    IniDocument doc = read.ok() ? *read : IniDocument::fromBytes(bytes);

    // The text of a document reads as the same document, and a text file written reads back
    // line for line.
    const QString text = doc.toText();
    check(IniDocument::fromText(text).toText() == text);
    if (read.ok()) {
        const zirmel::core::Result<IniDocument> written = IniDocument::read(doc.toUtf8());
        check(written.ok() && written->toText() == text);
    }

    const QStringList sections = doc.sections();
    for (const QString &section : sections) {
        check(doc.hasSection(section));
        for (const zirmel::core::IniEntry &entry : doc.entries(section))
            check(doc.value(section, entry.key).has_value());
        (void)doc.sectionLines(section);
    }

    // Names and a value from the input: the first line's parts.
    const QString decoded = QString::fromUtf8(bytes);
    const QString section = decoded.section(u'|', 0, 0);
    const QString key = decoded.section(u'|', 1, 1);
    const QString value = decoded.section(u'|', 2);
    const bool goodNames = IniDocument::nameProblem(section, false).isEmpty()
                           && IniDocument::nameProblem(key, true).isEmpty();
    check(doc.setValue(section, key, value).ok() == goodNames);
    if (goodNames) {
        check(doc.value(section, key) == asStored(value));
        const zirmel::core::Result<IniDocument> again = IniDocument::read(doc.toUtf8());
        // What was text stays text after any write.
        if (read.ok())
            check(again.ok() && again->toText() == doc.toText());
        const IniDocument reread = again.ok() ? *again : IniDocument::fromBytes(doc.toUtf8());
        check(reread.value(section, key) == asStored(value));
        doc.apply({zirmel::core::IniChange::Remove, section, key, QString()});
        check(!doc.value(section, key).has_value());
    }
    doc.removeEntriesWithValues({QString(), QStringLiteral("0")});
    IniDocument copy;
    for (const QString &s : sections)
        copy.copySection(doc, s);
    doc.apply({zirmel::core::IniChange::EraseSection, section, QString(), QString()});
    check(!doc.hasSection(section));
    return 0;
}
