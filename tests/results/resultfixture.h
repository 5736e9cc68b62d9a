// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace zirmel::test {

// Writes a small club database for the result tests: a new file with the real structure and the
// default styles, rows added with their keys given, the key counters set when it is closed.
// Every step that fails is printed and makes ok() false.
class ResultFixture
{
public:
    explicit ResultFixture(const QString &path);
    ~ResultFixture();

    bool ok() const { return m_ok; }
    db::TOxaADOConnection &connection() { return m_c; }

    void club(int id, const QString &code, const QString &name, const QString &shortName = QString());
    void member(int id, const QString &last, const QString &first, const QDate &birth, int sex, int club = 0,
                const QString &groups = QString());
    // One day meets; the age date is the day.
    void meet(int id, const QDate &day, int pool, int ageCalcType = 0, int ipsYear = 2002,
              const QString &name = QStringLiteral("Meet"), const QString &nation = QString());
    // A result with the time as text ("1:03.20"); clubAtMeet -1 writes no MEMBERSMEETS row. The
    // day defaults to the meet's day.
    void result(int id, int member, int meet, int style, const char *time, int clubAtMeet = -1,
                const QDate &day = QDate(), int entryTime = 0, int entryTimePool = 0);
    void memberAtMeet(int member, int meet, int club);
    void relay(int id, int meet, int club, int style, int sex, const char *time, const QList<int> &swimmers,
               const QDate &day = QDate(), int minAge = 0, int maxAge = 0, int entrySex = -1);
    void relaySplit(int relay, int distance, const char *time);
    void recordList(int id, const QString &code, int minAge = 0, int maxAge = 99, int club = 0, int sortCode = 1);
    void record(int id, int list, int result);
    void relayRecord(int id, int list, int relay);
    void exec(const QString &sql, const db::TOxaParams &params = {});

    // Sets the counters and closes the file.
    bool finish();

    // A copy of the database written at master, opened in a data module (null on failure, with
    // the reason printed): each test starts from the same rows.
    static std::unique_ptr<db::TDmoClub> openCopy(const QString &master, const QString &path);

    static double day(const QDate &d);

private:
    QDate meetDay(int meet);

    db::TOxaADOConnection m_c;
    bool m_ok = true;
    bool m_finished = false;
};

} // namespace zirmel::test
