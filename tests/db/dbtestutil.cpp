// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "db/clubdatabase.h"

#include <QTest>

namespace zirmel::test {

// Creates the club database file named name inside dir and opens it on connection; on failure it
// warns with the path and the engine's message and returns false, which callers wrap in QVERIFY to
// stop the test.
bool openFreshDatabase(db::TOxaADOConnection &connection, const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    auto st = db::CreateClubDatabase(connection, path);
    if (!st) {
        qWarning("creating %s: %s", qPrintable(path), qPrintable(st.error().message));
        return false;
    }
    return true;
}

bool execOk(db::TOxaADOConnection &connection, const QString &sql, const db::TOxaParams &params)
{
    auto r = connection.ExecSQL(sql, params);
    if (!r)
        qWarning("%s: %s", qPrintable(sql), qPrintable(r.error().message));
    return r.ok();
}

// Returns one value as an int. The default -1 passed to SelectValue is what a query without a row
// yields, and -2 marks a failed statement, so a test comparing a count or id can tell the two
// apart.
int selectInt(db::TOxaADOConnection &connection, const QString &sql, const db::TOxaParams &params)
{
    auto r = connection.SelectValue(sql, QString(), -1, params);
    if (!r) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(r.error().message));
        return -2;
    }
    return r->toInt();
}

bool makeLegacyStructure(db::TOxaADOConnection &c)
{
    const char *const drops[][2] = {
        {"MEMBERS", "LASTMEDICAL"}, {"MEMBERS", "NEXTMEDICAL"}, {"MEMBERS", "BIRTHPLACE"}, {"MEMBERS", "NATION"},
        {"FILTERS", "LASTMEDICALMAX"}, {"FILTERS", "LASTMEDICALMIN"}, {"FILTERS", "NOTLASTMEDICAL"},
        {"FILTERS", "NEXTMEDICALMAX"}, {"FILTERS", "NEXTMEDICALMIN"}, {"FILTERS", "NOTNEXTMEDICAL"},
        {"FILTERS", "GROUPS"}, {"FILTERS", "ROLES"}, {"EVENTS", "AGECALCTYPE"}, {"EVENTS", "LIMITMIN4"},
        {"EVENTS", "LIMITMAX4"}, {"RELAYS", "ENTRYSEX"}, {"RELAYS", "ENTRYMINAGE"}, {"RELAYS", "ENTRYMAXAGE"},
    };
    // Stops at the first statement that fails.
    for (const auto &d : drops)
        if (!execOk(c, QStringLiteral("alter table %1 drop column %2").arg(QString::fromLatin1(d[0]), QString::fromLatin1(d[1]))))
            return false;
    // Runs after the loop has dropped MEMBERS.NATION, since the rename needs that name to be free.
    if (!execOk(c, QStringLiteral("alter table MEMBERS rename column ADDRESSNATION to NATION")))
        return false;
    c.resetCaches();
    return execOk(c, QStringLiteral("delete from BSGLOBAL where NAME = 'Version'"));
}

} // namespace zirmel::test
