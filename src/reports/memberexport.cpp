// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/memberexport.h"

#include "core/money.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "db/schema.h"
#include "reports/detail/exportwriters.h"
#include "reports/memberfees.h"
#include "reports/memberprinttexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

namespace zirmel::reports {

using core::Error;

// Column names are uppercased with hyphens turned into underscores, and types are mapped to the
// dBase letters. Texts are capped at 254, so a width of 300 becomes 254 and a width of 0 gets 254.
QList<ExportField> ExportFields(ExportKind kind)
{
    QList<ExportField> fields;
    if (kind == ExportKind::AllFields) {
        for (const db::ColumnDef &c : db::schemaTable(QStringLiteral("MEMBERS"))->columns) {
            if (c.name == u"NOTES")
                continue;
            ExportField f;
            f.name = c.name.toUpper().replace(u'-', u'_');
            switch (c.type) {
            case db::FieldType::Integer:
                // Integers get width 11, small integers and bytes width 6.
                f.type = u'N';
                f.size = 11;
                break;
            case db::FieldType::SmallInt:
            case db::FieldType::Byte:
                f.type = u'N';
                f.size = 6;
                break;
            case db::FieldType::Boolean:
                f.type = u'L';
                f.size = 1;
                break;
            case db::FieldType::DateTime:
                f.type = u'D';
                f.size = 8;
                break;
            default:
                // A text without a width of its own gets the widest dBase text.
                f.type = u'C';
                f.size = c.size > 0 ? std::min(c.size, 254) : 254;
            }
            fields << f;
        }
        return fields;
    }
    // Addresses and fees share five address fields: the first is 100 wide, the rest 50. They match
    // the five values from addressValues.
    fields << ExportField{QStringLiteral("ADDRESS1"), u'C', 100};
    for (int i = 2; i <= 5; ++i)
        fields << ExportField{QStringLiteral("ADDRESS%1").arg(i), u'C', 50};
    if (kind == ExportKind::Fees) {
        // Fees add nine member slots, each with name, fee and groups in that order, then a total
        // and six free fields. That makes 5 + 27 + 1 + 6 = 39 fields.
        for (int i = 1; i <= 9; ++i)
            fields << ExportField{QStringLiteral("NAME%1").arg(i), u'C', 40}
                   << ExportField{QStringLiteral("FEE%1").arg(i), u'C', 10}
                   << ExportField{QStringLiteral("GROUPS%1").arg(i), u'C', 200};
        fields << ExportField{QStringLiteral("TOTAL"), u'C', 15};
        for (int i = 1; i <= 6; ++i)
            fields << ExportField{QStringLiteral("FREE%1").arg(i), u'C', 50};
    }
    return fields;
}

MemberExport::MemberExport(db::TDmoClub &dm) : m_dm(dm)
{
}

QString MemberExport::fileNameFor(const QString &name) const
{
    // Examples with the text type: "list" gives "list.txt", "list.TXT" is kept as it is, and
    // "list.csv" gives "list.txt". Only the last suffix is replaced, so "a.b.csv" gives "a.b.txt".
    const QString suffix = fileType == ExportFileType::Text ? QStringLiteral("txt") : QStringLiteral("dbf");
    const QFileInfo info(name);
    if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return name;
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
    return base + u'.' + suffix;
}

namespace {

QList<QVariant> addressValues(const FeeUnit &unit)
{
    QList<QVariant> values;
    // The address is split on CR LF, the separator FeeUnit::address joins with. Missing lines
    // become empty values and lines past the fifth are dropped, so there are always five values.
    const QStringList lines = unit.address().split(QStringLiteral("\r\n"));
    for (int i = 0; i < 5; ++i)
        values << lines.value(i);
    return values;
}

// Records of a walk: the progress line and the cancel.
struct Walk
{
    // May be null. Then nothing is shown and next never reports a cancel.
    core::Progress *progress;
    // The detail is updated at each multiple of this count, e.g. at records 25, 50 and so on when
    // it is 25.
    int every;
    int count = 0;

    bool next()
    {
        ++count;
        if (progress && count % every == 0)
            progress->setDetail(core::Format(texts::recordsWritten(), count));
        // The count is raised before the cancel check, so the record just written is already
        // counted when next returns false.
        return !(progress && progress->cancelled());
    }
};

} // namespace

core::Result<ExportSummary> MemberExport::Run(const QString &fileName, core::Progress *progress)
{
    const QFileInfo target(fileName);
    // Refusals come before anything is created, so the target is untouched.
    if (target.exists() && !replace)
        return Error(Error::Failed, core::Format(texts::fileExists(), fileName)).at(fileName);
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        return Error(Error::Failed, fileName + u'\n' + texts::cannotWrite()).at(fileName);
    // The target's directory is created if it is missing.
    if (!QDir().mkpath(target.absolutePath()))
        return Error(Error::Failed, fileName + u'\n' + texts::cannotWrite()).at(fileName);
    // Written beside the target and put in its place at the end: a failed run leaves the old
    // file as it was.
    // The temporary name keeps the extension and has no other dot: the dBase library replaces
    // everything from a name's first dot with ".dbf".
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/zirmel-export-XXXXXX.")
                        + (fileType == ExportFileType::Text ? QStringLiteral("txt") : QStringLiteral("dbf")));
    // Opening reserves the unique name. Closing lets the writer open the same path, while the
    // temporary object still deletes it on any early return below.
    if (!temp.open())
        return Error(Error::Failed, fileName + u'\n' + texts::cannotWrite()).at(fileName);
    temp.close();

    const QList<ExportField> fields = ExportFields(kind);
    std::unique_ptr<detail::ExportWriter> writer =
        fileType == ExportFileType::Text ? detail::makeTextWriter() : detail::makeDBaseWriter();
    if (auto st = writer->open(temp.fileName(), fields); !st)
        return Error(Error::Failed, fileName + u'\n' + texts::cannotWrite()).at(fileName);

    ExportSummary summary;
    // Progress is reported every 10 fee units, or every 25 records for the other kinds.
    Walk walk{progress, kind == ExportKind::Fees ? 10 : 25};
    if (kind == ExportKind::AllFields) {
        db::TMemberTable table(m_dm);
        table.collectAge = choice.collectAge;
        const auto run = choice.filter ? table.RunFilter(*choice.filter, progress) : table.Run(choice.reference, progress);
        if (!run)
            return run.error();
        // A split lists a member in each of its groups; the file holds it once.
        QSet<int> done;
        QList<QVariant> values;
        table.StartPasses();
        bool stop = false;
        // stop is tested in all three loops, so a cancel leaves the whole walk at once.
        while (!stop && table.NextPass())
            for (bool e = table.FirstEntry(); e && !stop; e = table.NextEntry())
                for (bool m = table.FirstMember(); m && !stop; m = table.NextMember()) {
                    const int id = table.currentMemberId();
                    if (done.contains(id))
                        continue;
                    done.insert(id);
                    const db::DataSet &row = table.members();
                    values.clear();
                    for (const ExportField &f : fields) {
                        // Each value follows its field type. N becomes a 64-bit integer and L a
                        // boolean. D becomes a QDate, null when unset. Everything else becomes a
                        // string.
                        switch (f.type.unicode()) {
                        case u'N':
                            values << QVariant(qint64(row.asInteger(f.name)));
                            break;
                        case u'L':
                            values << QVariant(row.asBoolean(f.name));
                            break;
                        case u'D': {
                            const core::DateValue d = row.asDateTime(f.name);
                            values << QVariant(d.isSet() ? d.date() : QDate());
                            break;
                        }
                        default:
                            values << QVariant(row.asString(f.name));
                        }
                    }
                    // A failed write returns here. The temporary file is then removed and the
                    // target stays as it was.
                    if (auto st = writer->write(values); !st)
                        return Error(Error::Failed, texts::writeError() + u'\n' + st.error().message).at(fileName);
                    ++summary.records;
                    if (!walk.next())
                        stop = summary.cancelled = true;
                }
    } else {
        FeeList list(m_dm);
        // Unpaid filtering applies only to the fee kind. Addresses always include paid members.
        list.onlyUnpaid = kind == ExportKind::Fees && onlyUnpaid;
        list.defaultCountry = defaultCountry;
        list.setChoice(choice);
        if (auto st = list.Collect(progress); !st)
            return st.error();
        // When collecting was cancelled, the loop below writes no record. The file is still closed
        // and put in place.
        summary.cancelled = list.data().cancelled;
        // Each member appears once, in the first unit that held it.
        for (const FeeUnit &unit : list.data().distinctUnits()) {
            if (summary.cancelled)
                break;
            QList<QVariant> values = addressValues(unit);
            if (kind == ExportKind::Fees) {
                for (int i = 0; i < 9; ++i) {
                    // Only the first nine members of a household get slots. The total below still
                    // sums all of them.
                    if (i < unit.members.size()) {
                        const FeeMember &m = unit.members.at(i);
                        values << m.fullName << core::FormatMoneyCents(m.cents) << m.groupNames;
                    } else {
                        values << QString() << QString() << QString();
                    }
                }
                values << core::FormatMoneyCents(unit.totalCents());
                for (int i = 0; i < 6; ++i)
                    values << unit.members.first().free.value(i);
            }
            if (auto st = writer->write(values); !st)
                return Error(Error::Failed, texts::writeError() + u'\n' + st.error().message).at(fileName);
            ++summary.records;
            if (!walk.next())
                summary.cancelled = true;
        }
    }
    if (auto st = writer->close(); !st)
        return Error(Error::Failed, texts::writeError() + u'\n' + st.error().message).at(fileName);
    // The old file is removed only after the new one has closed without error.
    if (target.exists() && !QFile::remove(fileName))
        return Error(Error::Failed, fileName + u'\n' + texts::cannotWrite()).at(fileName);
    if (!QFile::rename(temp.fileName(), fileName))
        return Error(Error::Failed, fileName + u'\n' + texts::cannotWrite()).at(fileName);
    // The file now lives under the target name, so the temporary object must not delete anything
    // when it goes away.
    temp.setAutoRemove(false);
    // Owner read and write, group and others read; QTemporaryFile creates its files for the owner
    // only.
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return summary;
}

} // namespace zirmel::reports
