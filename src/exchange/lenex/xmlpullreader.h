// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/problem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zirmel::exchange {

class ByteInput;

// Reads well-formed XML element by element in the manner of a pull parser: readNextStartElement
// steps into the children of the current element. Underneath, pugixml parses the whole file at
// once, which is several times faster than a parser that hands out events; the file is read in
// chunks first and refused (ValueTooLong) as soon as one tag or text grows longer than
// maxToken bytes, so that a file of nothing but one huge value costs no more than that. Files
// in other encodings than UTF-8 are turned into UTF-8 first. No entity may be declared and
// nothing outside the input is loaded. Element text is not kept: the files it serves carry
// their data in attributes.
//
// What the caller does not take is reported through the not-kept handler: attributes of a
// start element it never asked for, elements it skips.
class XmlPullReader
{
public:
    // element: the element ("RESULT") or, for a skipped element, its path ("MEET/POOL");
    // attribute: the attribute's name, empty for an element; the place of the first one and
    // how many there were.
    using NotKeptHandler = std::function<void(const QString &element, const QString &attribute, int line, int column,
                                              qint64 offset, int count)>;

    XmlPullReader(ByteInput &input, qsizetype maxToken, NotKeptHandler notKept);
    ~XmlPullReader();
    XmlPullReader(const XmlPullReader &) = delete;
    XmlPullReader &operator=(const XmlPullReader &) = delete;

    // Moves to the next start element inside the current element: true there; false at the end
    // of the current element, at the end of the input or at an error.
    bool readNextStartElement();
    // Moves past the end of the current element; its children not read are reported as not
    // kept.
    void skipCurrentElement();
    // Moves past the end of the current element, which is reported as not kept as a whole.
    void skipUnknownElement();

    // The current element's name.
    QByteArrayView name() const;
    bool isNamed(const char *name) const;
    // The value of the current element's attribute (UTF-8); nullptr when it has none. Asking
    // marks the attribute as taken.
    const char *value(const char *name);
    bool has(const char *name) { return value(name) != nullptr; }
    // The value as text, trimmed; empty when absent.
    QString text(const char *name);

    // Where the current element begins: line and column from 1 (the column in bytes), and the
    // byte offset.
    int line() const { return m_stack.empty() ? 1 : m_stack.back().line; }
    int column() const { return m_stack.empty() ? 1 : m_stack.back().column; }
    qint64 offset() const { return m_stack.empty() ? 0 : m_stack.back().offset; }
    // The lines of the whole input.
    int lineCount() const { return int(m_lineStarts.size()) + 1; }

    // Hands what was not kept to the handler, each element and attribute once with its count,
    // in the order first met; past MaxNotKeptNames different ones, the rest as one count with
    // an empty element.
    void flushNotKept();
    static constexpr size_t MaxNotKeptNames = 200;

    bool hasError() const { return m_error.kind != ProblemKind::Message; }
    // The error with its place; kind is BrokenXml, NotUtf8 or ValueTooLong.
    const Problem &error() const { return m_error; }
    // The declaration's version and encoding, empty without a declaration.
    const QString &xmlVersion() const { return m_version; }
    const QString &encoding() const { return m_encoding; }

private:
    struct Frame
    {
        pugi::xml_node element;
        pugi::xml_node next;    // the next child to look at
        int line;
        int column;
        qint64 offset;
    };

    bool load(ByteInput &input);
    void readDeclaration();
    bool toUtf8();
    void checkDocument();
    // Sets the place (m_line, m_column, m_offset) to offset.
    void locate(qint64 offset);
    // Notes where the lines begin, before the parser writes into the buffer.
    void indexLines();
    // The place of an element's "<".
    void locate(const pugi::xml_node &element);
    void fail(ProblemKind kind, const QString &detail, qint64 offset);
    void enter(const pugi::xml_node &element);
    // Reports the attributes of the current element that were not asked for.
    void leaveCurrent();
    void reportSkipped(const pugi::xml_node &element, const pugi::xml_node &parent);
    void noteNotKept(const char *element, const char *parent, const char *attribute, int line, int column,
                     qint64 offset);

    struct NotKept
    {
        QString element;
        QString attribute;
        int line;
        int column;
        qint64 offset;
        int count;
    };
    std::vector<NotKept> m_notKeptList;
    std::unordered_map<std::string, size_t> m_notKeptIndex;
    int m_moreNotKept = 0;

    qsizetype m_maxToken;
    NotKeptHandler m_notKept;
    QByteArray m_buffer;
    pugi::xml_document m_document;
    std::vector<Frame> m_stack;
    // The attributes of the element entered last (name, value) and whether each was asked for.
    struct Attribute
    {
        const char *name;
        const char *value;
        bool taken;
    };
    std::vector<Attribute> m_attributes;
    pugi::xml_node m_attributesOf;
    void collectAttributes(const pugi::xml_node &element);
    bool m_currentPending = false;
    int m_line = 1;
    int m_column = 1;
    qint64 m_offset = 0;
    std::vector<quint32> m_lineStarts;    // offsets of the second and every later line
    bool m_linesIndexed = false;
    Problem m_error;
    QString m_version;
    QString m_encoding;
};

} // namespace zirmel::exchange
