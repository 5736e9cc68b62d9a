// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zirmel::core {

// One entry of a section: a "key=value" line, or a line without "=" (then the whole trimmed
// line is the key and the value is empty; definition files use such lines as list items).
struct IniEntry
{
    QString key;
    QString value;

    friend bool operator==(const IniEntry &, const IniEntry &) = default;
};

// One change of a document, kept so that it can be made again on a newer copy of the text
// (the settings file applies its own changes to what another program wrote meanwhile).
struct IniChange
{
    enum Kind { Set, Remove, EraseSection };
    Kind kind = Set;
    QString section;
    QString key;    // empty for EraseSection
    QString value;  // Set only
};

// The lines of an INI text in their order, so that rewriting a file keeps what a user wrote
// by hand (comments, blank lines, the order of sections and keys).
//
// Rules: sections and keys compare without regard to case; a line starting with ";" is a
// comment; key and value are trimmed, and a value enclosed in double quotes loses one pair of
// them (how blanks at either end survive: such values are written quoted). Lines before the
// first section header belong to no section and are only kept. When a section appears twice,
// lookups search both blocks in file order; the first matching key wins.
class IniDocument
{
public:
    IniDocument() = default;

    // UTF-8 text (UTF-16 when it starts with its byte-order mark), or Windows-1252 when the
    // bytes are not valid UTF-8. Takes any bytes.
    static IniDocument fromBytes(const QByteArray &bytes);
    // The same for a file that must be text: bytes holding a NUL or another control character
    // that text does not use (all below 0x20 except tab, line feed, vertical tab, form feed,
    // carriage return and the old end-of-file mark 0x1A) are refused as BadInput, with the line.
    static Result<IniDocument> read(const QByteArray &bytes);
    static IniDocument fromText(const QString &text);
    // The lines joined by lineBreak, with a final line break when there are lines.
    QString toText(const QString &lineBreak = QStringLiteral("\n")) const;
    QByteArray toUtf8() const;

    bool isEmpty() const { return m_lines.isEmpty(); }
    void clear() { m_lines.clear(); }

    // Empty optional when the key is absent.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the value of the first matching key, else appends the key to the section
    // (creating the section at the end). Line breaks and other control characters (but tabs) in
    // the value become blanks: a value holds one line, texts of several lines use the multi-line
    // encoding. A section or key name that would not read back as given is refused (BadInput,
    // nothing changed; see nameProblem()).
    Status setValue(const QString &section, const QString &key, const QString &value);
    // Removes every line of the key in the section; false when there was none.
    bool removeKey(const QString &section, const QString &key);
    // Removes the section headers and all lines of the section.
    void eraseSection(const QString &section);
    bool hasSection(const QString &section) const;
    // Section names in file order, each once (the spelling of its first header).
    QStringList sections() const;
    // The entries of the section in file order (comments and blank lines left out).
    QList<IniEntry> entries(const QString &section) const;
    // The raw lines of the section, trimmed, comments and blank lines left out.
    QStringList sectionLines(const QString &section) const;

    // Removes every key=value line whose value equals one of values, and every blank line.
    // Section headers, comments and lines without "=" stay.
    void removeEntriesWithValues(const QStringList &values);
    // Replaces the section here by the section of from: erases it, then appends its header
    // and every line of from's section (the header only, when from has no such section).
    void copySection(const IniDocument &from, const QString &section);
    // Makes change here (a Set with a refused name changes nothing).
    void apply(const IniChange &change);

    // Why name cannot be written as a section name (isKey false) or a key so that it reads back
    // as the same name; empty when it can. Refused: an empty name, blanks at either end, line
    // breaks and other control characters, "[" and "]", and in keys also ";" and "=".
    static QString nameProblem(const QString &name, bool isKey);

private:
    struct Line
    {
        enum Kind { Blank, Comment, Header, Entry, Item };
        Kind kind = Blank;
        QString text;   // the line as read or written
        QString name;   // section name (Header) or key (Entry, Item)
        QString value;  // decoded value (Entry)
    };

    static Line parseLine(const QString &raw);
    static Line makeEntry(const QString &key, const QString &value);
    // Index of the header of each block named section, in order.
    QList<qsizetype> blocks(const QString &section) const;
    // One past the last line of the block whose header is at index header.
    qsizetype blockEnd(qsizetype header) const;

    QList<Line> m_lines;
};

} // namespace zirmel::core
