// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/oxainffile.h"

#include "core/environment.h"
#include "core/textcodec.h"
#include "core/textformat.h"
#include "safety/safetytexts.h"

#include <QStringList>

namespace zirmel::safety {

// A line without "=", or one that starts with "=", is dropped. The name is trimmed but the value
// is not, so "A = b" gives "A" and " b". Repeated names are all kept, and value finds the first.
TOxaInfFile TOxaInfFile::parse(const QByteArray &bytes)
{
    TOxaInfFile f;
    for (const QString &line : core::splitLines(core::decodeUtf8OrWindows1252(bytes))) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        f.m_lines.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return f;
}

// The lines are written in the order they are set. setComment places CommentCount and the comment
// lines before ID. Timestamp uses the layout that timestamp() reads back.
TOxaInfFile TOxaInfFile::forBackup(const QString &comment, const QDateTime &when)
{
    const core::TOxaSystemX &system = core::TOxaSystemX::instance();
    TOxaInfFile f;
    f.setValue(QStringLiteral("AppVersion"), system.versionText());
    f.setValue(QStringLiteral("AppName"), system.productName());
    f.setValue(QStringLiteral("Timestamp"), when.toString(QStringLiteral("yyyyMMddhhmmss")));
    f.setValue(QStringLiteral("Info1"), core::Format(QStringLiteral("Oxaven %s - %s"), system.productName(), system.versionText()));
    f.setValue(QStringLiteral("DBVersion"), DataVersion);
    f.setValue(QStringLiteral("Info2"), texts::backupInfo());
    f.setComment(comment);
    f.setValue(QStringLiteral("ID"), ArchiveId);
    return f;
}

// A linear, case-insensitive search. A missing name gives an empty string.
QString TOxaInfFile::value(const QString &name) const
{
    for (const auto &[n, v] : m_lines)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return QString();
}

// Only the first matching line is changed. Later duplicates from a parsed file stay as they were.
void TOxaInfFile::setValue(const QString &name, const QString &value)
{
    for (auto &[n, v] : m_lines)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    m_lines.append({name, value});
}

QByteArray TOxaInfFile::toBytes() const
{
    QByteArray out;
    for (const auto &[n, v] : m_lines) {
        // Empty values are not written. An empty comment line is still counted in CommentCount,
        // and comment() reads it back as empty.
        if (v.isEmpty())
            continue;
        // A value is one line: a line break would start a line of its own.
        QString one = v;
        one.replace(u'\r', u' ').replace(u'\n', u' ');
        out += (n + u'=' + one).toUtf8() + "\r\n";
    }
    return out;
}

QString TOxaInfFile::comment() const
{
    // A missing or non-numeric CommentCount gives 0, and so an empty comment.
    const int count = value(QStringLiteral("CommentCount")).trimmed().toInt();
    QStringList lines;
    // Only lines the file can hold: a count from a damaged file does not run away.
    for (int i = 0; i < qMin(count, int(m_lines.size())); ++i)
        lines << value(QStringLiteral("Comment%1").arg(i));
    // Trimming after joining drops leading and trailing empty lines.
    return lines.join(u'\n').trimmed();
}

// CR LF and lone CR become LF before splitting. Example: "a\r\nb" gives CommentCount 2, Comment0
// "a" and Comment1 "b". Comment lines beyond a new, smaller count are not removed, but comment()
// stops at CommentCount.
void TOxaInfFile::setComment(const QString &comment)
{
    QString text = comment;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    setValue(QStringLiteral("CommentCount"), QString::number(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        setValue(QStringLiteral("Comment%1").arg(i), lines.at(i));
}

// At least 12 characters are needed (through the minutes). Seconds are read only when there are 14
// or more, otherwise they are 0. Non-digits or an out-of-range month, day, hour or minute give an
// invalid QDateTime.
QDateTime TOxaInfFile::timestamp() const
{
    const QString t = value(QStringLiteral("Timestamp")).trimmed();
    if (t.size() < 12)
        return QDateTime();
    const QDate date(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    const QTime time(t.mid(8, 2).toInt(), t.mid(10, 2).toInt(), t.size() >= 14 ? t.mid(12, 2).toInt() : 0);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

} // namespace zirmel::safety
