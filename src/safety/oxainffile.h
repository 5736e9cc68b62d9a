// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zirmel::safety {

// The information file of a backup archive: lines "Name=Value" that identify the archive and
// carry the comment and the time of the backup. Reading takes the first line of a name (names
// compare without regard to case); lines with an empty value are not written.
class TOxaInfFile
{
public:
    // The identification a backup of the club database carries.
    static inline const QString ArchiveId = QStringLiteral("ZM_Base");
    static inline const QString DataVersion = QStringLiteral("2003.E");

    // Reads the bytes of an information file (UTF-8, else Windows-1252).
    static TOxaInfFile parse(const QByteArray &bytes);
    // The lines a backup writes: program, time, data version, comment and ID.
    static TOxaInfFile forBackup(const QString &comment, const QDateTime &when);

    QString value(const QString &name) const;
    // Replaces the first line of the name, or adds one.
    void setValue(const QString &name, const QString &value);
    // The lines, "Name=Value" with CR LF, as UTF-8.
    QByteArray toBytes() const;

    // Comment0 .. Comment(CommentCount - 1) joined by line breaks, trimmed.
    QString comment() const;
    // CommentCount and the comment lines (empty ones counted, not written).
    void setComment(const QString &comment);
    // The time of the backup from Timestamp ("yyyymmddhhnnss"); invalid when it is not one.
    QDateTime timestamp() const;

private:
    QList<std::pair<QString, QString>> m_lines;
};

} // namespace zirmel::safety
