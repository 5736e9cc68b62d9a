// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/inidocument.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace zirmel::core {

// The value encodings every INI object of the program shares (the settings file, the per-meet
// settings text, definition files). A missing key gives the caller's default. Integers,
// booleans, floats and date-times of the wrong form give the default too; text is returned as
// stored. Sections and keys compare without regard to case.
//
// Derived classes decide where the text lives: changed() runs after every change.
//
// A write whose section or key name would not read back as given (see
// IniDocument::nameProblem()) changes nothing and leaves its error in status().
class IniFileBase
{
public:
    virtual ~IniFileBase() = default;

    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    // Writing the value the key already has changes nothing.
    void writeString(const QString &section, const QString &key, const QString &value);

    // Decimal, with an optional sign; blanks around it are allowed.
    int readInteger(const QString &section, const QString &key, int def) const;
    void writeInteger(const QString &section, const QString &key, int value);

    // Stored as "1" / "0"; on reading every number other than 0 is true.
    bool readBool(const QString &section, const QString &key, bool def) const;
    void writeBool(const QString &section, const QString &key, bool value);

    // Written with "." as decimal point; on reading a "," is accepted as well (files written
    // by Windows programs with a German locale).
    double readFloat(const QString &section, const QString &key, double def) const;
    void writeFloat(const QString &section, const QString &key, double value);

    // 14 digits "yyyymmddhhnnss". An unreadable time part reads as midnight; an unreadable date
    // part, or a value that is exactly 0 (30 Dec 1899 midnight), gives the default.
    DateValue readDateTime(const QString &section, const QString &key, DateValue def) const;
    void writeDateTime(const QString &section, const QString &key, DateValue value);

    // A text of several lines: key + "XX" holds the line count, key + "000", key + "001" ...
    // the lines. Lines are joined with "\n" on reading; on writing CR LF, LF and CR all break
    // lines and empty lines at the end are dropped. Without key + "XX" the default comes back.
    QString readMultiLine(const QString &section, const QString &key, const QString &def = QString()) const;
    void writeMultiLine(const QString &section, const QString &key, const QString &text);

    // The keys of the section in file order.
    QStringList readSection(const QString &section) const;
    // The key/value pairs of the section in file order. A line without "=" is an entry whose
    // key is the line and whose value is empty.
    QList<IniEntry> readSectionValues(const QString &section) const;
    // The lines of the section as written (trimmed; comments and blank lines left out).
    QStringList readSectionLines(const QString &section) const { return m_doc.sectionLines(section); }
    QStringList readSections() const { return m_doc.sections(); }

    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);
    bool sectionExists(const QString &section) const { return m_doc.hasSection(section); }
    bool valueExists(const QString &section, const QString &key) const;

    const IniDocument &document() const { return m_doc; }
    // How the last change went: a refused name, or what the derived class reports (the settings
    // file: its write). Within a Batch the batch as a whole counts.
    const Status &status() const { return m_status; }

    // Name of the line-count key and of line i (from 0) of a multi-line value.
    static QString multiLineCountKey(const QString &key);
    static QString multiLineKey(const QString &key, int line);
    // The stored form of a date-time and its reading (a not-set DateValue when unreadable).
    static QString encodeDateTime(DateValue value);
    static DateValue decodeDateTime(const QString &text);

    // Changes made while a Batch lives are handed on once, when the outermost Batch ends (for
    // the settings file: one write for a whole window's values).
    class Batch
    {
    public:
        explicit Batch(IniFileBase &ini) : m_ini(ini) { ++m_ini.m_batchDepth; }
        ~Batch() { m_ini.endBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        IniFileBase &m_ini;
    };

protected:
    IniFileBase() = default;
    explicit IniFileBase(IniDocument doc) : m_doc(std::move(doc)) {}
    // Copies the text only, never a running batch.
    IniFileBase(const IniFileBase &other) : m_doc(other.m_doc) {}
    IniFileBase &operator=(const IniFileBase &other)
    {
        m_doc = other.m_doc;
        return *this;
    }

    // Runs after every change of the document (once per outermost Batch); sets m_status when
    // handing the change on can fail.
    virtual void changed() {}
    // Runs for every single change of a key or section by the write, delete and erase calls,
    // before changed().
    virtual void recordChange(const IniChange &) {}
    // Call after changing m_doc.
    void notifyChanged();

    IniDocument m_doc;
    Status m_status;

private:
    void endBatch();
    void refuse(const Error &error);

    int m_batchDepth = 0;
    bool m_batchChanged = false;
    bool m_batchRefused = false;
};

} // namespace zirmel::core
