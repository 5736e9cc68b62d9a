// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/problem.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace zirmel::exchange {

class ByteInput;

// Reads well-formed XML element by element as the input arrives (expat underneath), in the
// manner of a pull parser: readNextStartElement steps into the children of the current
// element. It holds no more than one chunk of input and one markup token, which may not be
// longer than maxToken bytes; no entity may be declared, and nothing outside the input is
// loaded. Element text is not kept: the files it serves carry their data in attributes.
//
// What the caller does not take is reported through the not-kept handler: attributes of a
// start element it never asked for, elements it skips.
class XmlPullReader
{
public:
    // element: the element ("RESULT") or, for a skipped element, its path ("MEET/POOL");
    // attribute: the attribute's name, empty for an element.
    using NotKeptHandler =
        std::function<void(const QString &element, const QString &attribute, int line, int column, qint64 offset)>;

    XmlPullReader(ByteInput &input, qsizetype maxToken, NotKeptHandler notKept);
    ~XmlPullReader();
    XmlPullReader(const XmlPullReader &) = delete;
    XmlPullReader &operator=(const XmlPullReader &) = delete;

    // Moves to the next start element inside the current element: true there; false at the end
    // of the current element, at the end of the input or at an error.
    bool readNextStartElement();
    // Moves past the end of the current element; its children are reported as not kept.
    void skipCurrentElement();
    // Moves past the end of the current element, which is reported as not kept as a whole.
    void skipUnknownElement();

    // The current start element's name.
    QByteArrayView name() const;
    bool isNamed(const char *name) const;
    // The value of the current start element's attribute (UTF-8); nullptr when it has none.
    // Asking marks the attribute as taken.
    const char *value(const char *name);
    bool has(const char *name) { return value(name) != nullptr; }
    // The value as text, trimmed; empty when absent.
    QString text(const char *name);

    // Where the current start element begins: line and column from 1 (the column in bytes),
    // and the byte offset.
    int line() const { return m_current ? m_current->line : 1; }
    int column() const { return m_current ? m_current->column : 1; }
    qint64 offset() const { return m_current ? m_current->offset : 0; }
    // Bytes handed to the parser so far.
    qint64 bytesRead() const { return m_fed; }

    // Reads what follows the root element, which must still be well-formed.
    void readToEnd();
    bool atEnd() const;
    bool hasError() const { return m_error.kind != ProblemKind::Message; }
    // The error with its place; kind is BrokenXml, NotUtf8 or ValueTooLong.
    const Problem &error() const { return m_error; }
    // The declaration's version and encoding, empty without a declaration.
    const QString &xmlVersion() const { return m_version; }
    const QString &encoding() const { return m_encoding; }

private:
    struct Event
    {
        enum Type : std::uint8_t { Start, End };
        Type type;
        int line;
        int column;
        qint64 offset;
        size_t name;        // into m_strings
        size_t firstAttribute;
        size_t attributeCount;
    };

    const Event *nextEvent();
    // Parses one more chunk; false when the input is done.
    bool feed();
    // Reports the attributes of the current start element that were not asked for.
    void leaveCurrent();
    void fail(ProblemKind kind, const QString &detail, int line, int column, qint64 offset);
    const char *string(size_t at) const { return m_strings.data() + at; }
    size_t store(const char *text);

    static void onStart(void *self, const char *name, const char **attributes);
    static void onEnd(void *self, const char *name);
    static void onDefault(void *self, const char *text, int length);
    static void onXmlDeclaration(void *self, const char *version, const char *encoding, int standalone);
    static void onEntityDeclaration(void *self, const char *, int, const char *, int, const char *, const char *,
                                    const char *, const char *);
    static int onUnknownEncoding(void *data, const char *name, void *info);
    void noteEventEnd();

    ByteInput &m_input;
    qsizetype m_maxToken;
    NotKeptHandler m_notKept;
    void *m_parser = nullptr;
    std::vector<Event> m_events;
    size_t m_next = 0;
    std::string m_strings;
    std::vector<std::pair<size_t, size_t>> m_attributes;    // name and value, into m_strings
    std::vector<bool> m_taken;                               // per attribute of m_attributes
    const Event *m_current = nullptr;
    bool m_currentPending = false;
    std::vector<std::string> m_path;                         // names of the open elements
    qint64 m_fed = 0;
    qint64 m_eventEnd = 0;      // where the last reported token ended
    bool m_done = false;
    bool m_documentEnded = false;
    Problem m_error;
    QString m_version;
    QString m_encoding;
};

} // namespace zirmel::exchange
