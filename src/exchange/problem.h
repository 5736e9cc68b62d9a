// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// What the readers of exchange files (Lenex, DSV, SDIF, the converters) find wrong with a file,
// kept as data: a kind, a severity and a place. Only the edge turns a problem into text (the
// windows, the command line, JSON); tests and fuzz targets compare kinds.
namespace zirmel::exchange {

enum class Severity : std::uint8_t { Warning, Error };

enum class ProblemKind : std::uint8_t {
    Message,            // a free text in detail (AddMessage of converters)
    // The file and its container.
    CannotOpen,         // the file cannot be opened or read
    NotLenex,           // the first element is not LENEX
    ContainerEntries,   // a zip container without exactly one ".lef" (detail: how many)
    ContainerDamaged,   // a cut or damaged zip archive (detail: what is wrong)
    EntryTooLarge,      // a zip entry unpacks to more than the limit (detail: entry, count: limit in MB)
    ValueTooLong,       // one value or markup token is longer than the reader takes (count: limit in KB)
    // The element-based dialect.
    QuoteExpected,
    EqualsExpected,
    CloseExpected,
    UnexpectedData,
    UnallowedTag,       // detail: the tag name
    UnknownTag,         // detail: the tag name
    NoChildElements,
    UnexpectedEndTag,   // detail: the tag name
    ValueExpected,
    UnexpectedValue,    // detail: the value
    NestedTooDeeply,
    ExpiredVersion,
    // The index of a document.
    DuplicateEvent,
    DuplicateCat,
    DuplicatePerson,
    IndexFailed,        // detail: the reason
    // Lenex 3.0.
    BrokenXml,          // detail: the XML parser's reason
    NotUtf8,
    OtherVersion,       // detail: the version read as 3.0
    InvalidDate,        // detail: the value
    InvalidDaytime,     // detail: the value
    InvalidSwimTime,    // detail: the value
    InvalidFee,         // detail: the value
    // A value of the file that the document has no place for (element: where, detail: the
    // attribute, empty for a whole element; count: how often).
    NotKept,
    MoreNotKept,        // the further values not kept beyond the ones listed (count)
};

struct Problem
{
    ProblemKind kind = ProblemKind::Message;
    Severity severity = Severity::Error;
    int line = 0;           // 1-based; 0 when not known
    int column = 0;         // 1-based, in bytes of the line; 0 when not known
    qint64 offset = -1;     // bytes from the start of the file read; -1 when not known
    QString element;        // the element or record the problem lies in; may be empty
    QString detail;         // the name or value the message names; see ProblemKind
    int count = 1;          // how often it occurred, for problems that are counted

    bool isError() const { return severity == Severity::Error; }
};

// A stable name of the kind for machines ("unknown-tag").
QString ProblemKindName(ProblemKind kind);
// The message in the screen language, without its place ("Unknown Tag: MEETS !"). The
// messages of the element-based dialect are fixed texts in every language.
QString ProblemText(const Problem &problem);
// The message with its place: "Line 3, column 17: ...", "Line 3: ..." or the text alone.
QString ProblemMessage(const Problem &problem);
// The messages of the problems of one severity, in order.
QStringList ProblemMessages(const QList<Problem> &problems, Severity severity);

} // namespace zirmel::exchange
