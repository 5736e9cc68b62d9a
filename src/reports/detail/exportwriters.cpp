// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/detail/exportwriters.h"

#include "core/dateformat.h"
#include "core/textcodec.h"

#include <QFile>

#include <shapefil.h>

namespace zirmel::reports::detail {

using core::Error;

// An invalid date gives an empty cell. A format without "yyyy" has its "yy" widened, so "d.m.yy"
// becomes "d.m.yyyy". If no year pattern exists even then, the fixed fallback format is used.
QString fourDigitYearDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    QString format = core::shortDateFormat();
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    if (!format.contains(QStringLiteral("yyyy")))
        format = QStringLiteral("dd.mm.yyyy");
    return core::FormatDateWith(format, date);
}

namespace {

// Each character is replaced one for one, so "a\tb\nc" becomes "a b c" and the length is
// unchanged.
QString flatText(QString text)
{
    // A tab or a line break would end the field or the record early.
    for (QChar &c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

// Writes tab-separated UTF-8 lines ending in "\r\n", with a header line of field names followed by
// one line per record.
class TextWriter final : public ExportWriter
{
public:
    // The header is written as soon as the file opens, so an export with no records still yields a
    // file with its field names.
    core::Status open(const QString &path, const QList<ExportField> &fields) override
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return Error(Error::Failed, m_file.errorString()).at(path);
        m_fields = fields;
        QStringList names;
        for (const ExportField &f : fields)
            names << f.name;
        return line(names);
    }

    // The loop runs over the fields, not over the values. A missing value is an invalid QVariant
    // and gives an empty cell, "False" or "0", and any extra values are ignored.
    core::Status write(const QList<QVariant> &values) override
    {
        QStringList cells;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const QVariant &v = values.value(i);
            switch (m_fields.at(i).type.unicode()) {
            case u'D':
                cells << fourDigitYearDate(v.toDate());
                break;
            case u'L':
                cells << (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
                break;
            case u'N':
                cells << QString::number(v.toLongLong());
                break;
            default:
                cells << flatText(v.toString());
            }
        }
        return line(cells);
    }

    core::Status close() override
    {
        // Flushing before close is what reveals a write error. The file is closed even when the
        // flush failed.
        const bool ok = m_file.flush();
        m_file.close();
        if (!ok)
            return Error(Error::Failed, m_file.errorString()).at(m_file.fileName());
        return {};
    }

private:
    core::Status line(const QStringList &cells)
    {
        const QByteArray bytes = cells.join(u'\t').toUtf8() + "\r\n";
        // Comparing the byte count also catches a short write, not only a negative return.
        if (m_file.write(bytes) != bytes.size())
            return Error(Error::Failed, m_file.errorString()).at(m_file.fileName());
        return {};
    }

    QFile m_file;
    QList<ExportField> m_fields;
};

// dBase III through shapelib's DBF part. Its 1.5 release writes no dates of its own and stores 0
// when a text goes into a D field, so dates go in as the bytes "YYYYMMDD".
class DBaseWriter final : public ExportWriter
{
public:
    // Closes the table when close() was never called, for example after open or write failed.
    ~DBaseWriter() override
    {
        if (m_dbf)
            DBFClose(m_dbf);
    }

    core::Status open(const QString &path, const QList<ExportField> &fields) override
    {
        m_path = path;
        // "LDID/87" puts the language-driver byte 0x57: Windows ANSI (1252).
        m_dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/87");
        if (!m_dbf)
            return Error(Error::Failed, QStringLiteral("The dBase table cannot be created.")).at(path);
        m_fields = fields;
        for (const ExportField &f : fields) {
            // Field names are cut to 10 characters, the dBase limit, and converted to Latin-1.
            const QByteArray name = f.name.left(10).toLatin1();
            int added = -1;
            switch (f.type.unicode()) {
            case u'N':
                // A numeric field uses the given size, or a width of 11 when none is set, and has
                // no decimals. A text field is clamped to between 1 and 254 characters, so size 0
                // becomes 1 and size 300 becomes 254.
                added = DBFAddNativeFieldType(m_dbf, name.constData(), 'N', f.size > 0 ? f.size : 11, 0);
                break;
            case u'L':
                added = DBFAddNativeFieldType(m_dbf, name.constData(), 'L', 1, 0);
                break;
            case u'D':
                added = DBFAddNativeFieldType(m_dbf, name.constData(), 'D', 8, 0);
                break;
            default:
                added = DBFAddNativeFieldType(m_dbf, name.constData(), 'C', std::clamp(f.size, 1, 254), 0);
            }
            if (added < 0)
                return Error(Error::Failed, QStringLiteral("The dBase field %1 cannot be added.").arg(f.name)).at(path);
        }
        return {};
    }

    core::Status write(const QList<QVariant> &values) override
    {
        // Each write fills the record whose index equals the number already written. m_records
        // advances only after every field has succeeded.
        const int record = m_records;
        for (int i = 0; i < int(m_fields.size()); ++i) {
            const ExportField &f = m_fields.at(i);
            const QVariant &v = values.value(i);
            int ok = 1;
            switch (f.type.unicode()) {
            case u'N':
                ok = DBFWriteIntegerAttribute(m_dbf, record, i, int(v.toLongLong()));
                break;
            case u'L':
                ok = DBFWriteLogicalAttribute(m_dbf, record, i, v.toBool() ? 'T' : 'F');
                break;
            case u'D': {
                const QDate d = v.toDate();
                // An invalid date is written as eight spaces, which is a blank dBase date.
                QByteArray bytes = d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(8, ' ');
                ok = DBFWriteAttributeDirectly(m_dbf, record, i, bytes.data());
                break;
            }
            default: {
                // Text is encoded to Windows-1252 to match the language driver set in open, then
                // cut to the field width in bytes.
                const QByteArray bytes = core::encodeWindows1252(v.toString()).left(std::clamp(f.size, 1, 254));
                ok = DBFWriteStringAttribute(m_dbf, record, i, bytes.constData());
            }
            }
            if (!ok)
                return Error(Error::Failed, QStringLiteral("The dBase record %1 cannot be written.").arg(record + 1)).at(m_path);
        }
        ++m_records;
        return {};
    }

    core::Status close() override
    {
        if (m_dbf)
            DBFClose(m_dbf);
        // Clearing the handle keeps the destructor, and any second close(), from closing the table
        // again.
        m_dbf = nullptr;
        return {};
    }

private:
    DBFHandle m_dbf = nullptr;
    QString m_path;
    QList<ExportField> m_fields;
    int m_records = 0;
};

} // namespace

std::unique_ptr<ExportWriter> makeTextWriter()
{
    return std::make_unique<TextWriter>();
}

std::unique_ptr<ExportWriter> makeDBaseWriter()
{
    return std::make_unique<DBaseWriter>();
}

} // namespace zirmel::reports::detail
