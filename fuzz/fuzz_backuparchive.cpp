// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: a backup archive from any bytes, opened for a restore, every table file read
// through, then restored and merged into a club database in runs that roll back. Run it with
// TMPDIR set to an empty folder of its own: the target checks that nothing lands there.
#include "core/language.h"
#include "db/clubdatabase.h"
#include "db/oxaadoconnection.h"
#include "db/tablefile.h"
#include "safety/backuparchive.h"
#include "safety/restore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Fixture
{
    QTemporaryDir folder;
    zirmel::db::TOxaADOConnection club;
    int entriesBefore = 0;

    Fixture()
    {
        QFile messages(QStringLiteral(ZIRMEL_MESSAGES_FILE));
        if (!messages.open(QIODevice::ReadOnly))
            std::abort();
        zirmel::core::TLanguage::instance().parse(messages.readAll());
        if (zirmel::core::GetText(u'G', 75).isEmpty())
            std::abort();
        if (!folder.isValid() || !zirmel::db::CreateClubDatabase(club, folder.filePath(QStringLiteral("club.db"))))
            std::abort();
        (void)club.ExecSQL(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME) values (1, 'Meier', 'Anna')"));
        (void)club.ExecSQL(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NATION, NAME) values (1, 'SCB', 'SUI', 'SC Bern')"));
        entriesBefore = int(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zirmel;
    static int argc = 1;
    static char name[] = "fuzz_backuparchive";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Fixture fixture;
    const QString archivePath = fixture.folder.filePath(QStringLiteral("input.zip"));
    {
        QFile file(archivePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    safety::BackupArchive archive;
    const core::Status opened = archive.open(archivePath);
    if (!opened && opened.error().message.isEmpty())
        std::abort();
    if (opened) {
        for (const QString &table : safety::BackupTables()) {
            if (!archive.hasTable(table))
                continue;
            auto reader = archive.openTable(table);
            if (!reader)
                continue;
            for (;;) {
                auto more = (*reader)->next();
                if (!more || !*more)
                    break;
            }
        }
        auto restored = safety::RestoreFull(fixture.club, archive, core::noProgress(), true);
        if (!restored && restored.error().message.isEmpty())
            std::abort();
        auto merged = safety::MergeMembers(fixture.club, archive, core::noProgress(), true);
        if (!merged && merged.error().message.isEmpty())
            std::abort();
        // Every run rolled back: the club is as it was.
        if (fixture.club.SelectValue(QStringLiteral("select count(*) from MEMBERS")).valueOr(-1).toInt() != 1)
            std::abort();
    }
    QFile::remove(archivePath);
    // Nothing of the archive reached the disk, neither beside it nor in the temporary folder.
    if (int(QDir(fixture.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size())
        != fixture.entriesBefore)
        std::abort();
    if (QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() != 1)
        std::abort();
    return 0;
}
