// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/inifilebase.h"

#include "core/textcodec.h"
#include "core/tokens.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zirmel::core {

// Inside a Batch the change is only noted and is handed on when the outermost Batch ends. Outside
// one, the status is cleared before changed() runs, so only an error set by the derived class
// remains.
void IniFileBase::notifyChanged()
{
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return;
    }
    m_status = Status();
    changed();
}

// The error becomes status(). Inside a Batch the flag lets endBatch() restore it after changed()
// has cleared the status.
void IniFileBase::refuse(const Error &error)
{
    m_status = error;
    if (m_batchDepth > 0)
        m_batchRefused = true;
}

void IniFileBase::endBatch()
{
    // Nested Batches only count down; the work below runs once, when the outermost Batch ends.
    if (--m_batchDepth > 0)
        return;
    // The refusal is captured before changed() clears m_status. A refused key name followed by a
    // successful write leaves the refusal; a failed write reported by changed() replaces it.
    const Status refused = m_batchRefused ? m_status : Status();
    m_batchRefused = false;
    if (m_batchChanged) {
        m_batchChanged = false;
        m_status = Status();
        changed();
    }
    // A failed write says more than a refused name; else the refusal stays visible.
    if (m_status.ok())
        m_status = refused;
}

QString IniFileBase::readString(const QString &section, const QString &key, const QString &def) const
{
    return m_doc.value(section, key).value_or(def);
}

void IniFileBase::writeString(const QString &section, const QString &key, const QString &value)
{
    // An unchanged value is not written again; this spares the settings file needless writes
    // when a window stores all of its fields.
    const std::optional<QString> old = m_doc.value(section, key);
    if (old && *old == value)
        return;
    // A refused name neither records a change nor notifies, so changed() does not run for it.
    if (Status st = m_doc.setValue(section, key, value); !st) {
        refuse(st.error());
        return;
    }
    // The single change is recorded before the document as a whole is handed on.
    recordChange({IniChange::Set, section, key, value});
    notifyChanged();
}

int IniFileBase::readInteger(const QString &section, const QString &key, int def) const
{
    const std::optional<QString> text = m_doc.value(section, key);
    if (!text)
        return def;
    bool ok = false;
    // Blanks are trimmed first: " 42 " gives 42, while "4x" or "" fails and gives def.
    const int value = text->trimmed().toInt(&ok, 10);
    return ok ? value : def;
}

void IniFileBase::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

bool IniFileBase::readBool(const QString &section, const QString &key, bool def) const
{
    // The default goes through as 1 or 0, so a missing or unreadable value gives def; any other
    // number, such as "2" or "-1", reads as true.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFileBase::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double IniFileBase::readFloat(const QString &section, const QString &key, double def) const
{
    const std::optional<QString> stored = m_doc.value(section, key);
    if (!stored)
        return def;
    QString text = stored->trimmed();
    // A comma counts as the decimal point only when no dot is present: "3,5" reads as 3.5.
    if (!text.contains(u'.'))
        text.replace(u',', u'.');
    bool ok = false;
    // The C locale makes parsing independent of the user's locale; isfinite rejects "inf" or
    // "nan", which parse but are no usable value.
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : def;
}

void IniFileBase::writeFloat(const QString &section, const QString &key, double value)
{
    // The shortest text that reads back as the same double, e.g. 0.1 as "0.1".
    writeString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

QString IniFileBase::encodeDateTime(DateValue value)
{
    // A not-set value is stored as the epoch at midnight, the form that reads back as the default.
    const QDateTime dt = value.isSet() ? value.dateTime() : QDateTime(dateValueEpoch(), QTime(0, 0));
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QChar zero = u'0';
    // The year is padded to four digits and each other part to two, giving the fixed layout that
    // decodeDateTime reads by position.
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(d.year(), 4, 10, zero)
        .arg(d.month(), 2, 10, zero)
        .arg(d.day(), 2, 10, zero)
        .arg(t.hour(), 2, 10, zero)
        .arg(t.minute(), 2, 10, zero)
        .arg(t.second(), 2, 10, zero);
}

DateValue IniFileBase::decodeDateTime(const QString &stored)
{
    const QStringView text(stored);
    // Fewer than 8 characters cannot hold a date. A text of exactly 8 still goes on, with its time
    // parts taken from empty slices.
    if (text.size() < 8)
        return DateValue();
    const int year = int(DigitsValue(text.mid(0, 4)));
    const int month = int(DigitsValue(text.mid(4, 2)));
    const int day = int(DigitsValue(text.mid(6, 2)));
    // QDate takes negative years; an unreadable part must not become one.
    const QDate date = year > 0 && month > 0 && day > 0 ? QDate(year, month, day) : QDate();
    if (!date.isValid())
        return DateValue();
    // An hour, minute or second out of range, such as hour 25, falls back to midnight rather than
    // rejecting the date.
    QTime time(int(DigitsValue(text.mid(8, 2))), int(DigitsValue(text.mid(10, 2))), int(DigitsValue(text.mid(12, 2))));
    if (!time.isValid())
        time = QTime(0, 0);
    return DateValue::fromDateTime(date, time);
}

DateValue IniFileBase::readDateTime(const QString &section, const QString &key, DateValue def) const
{
    const std::optional<QString> text = m_doc.value(section, key);
    if (!text)
        return def;
    const DateValue value = decodeDateTime(text->trimmed());
    return value.isSet() ? value : def;
}

void IniFileBase::writeDateTime(const QString &section, const QString &key, DateValue value)
{
    writeString(section, key, encodeDateTime(value));
}

QString IniFileBase::multiLineCountKey(const QString &key)
{
    return key + QStringLiteral("XX");
}

QString IniFileBase::multiLineKey(const QString &key, int line)
{
    return key + QStringLiteral("%1").arg(line, 3, 10, QChar(u'0'));
}

QString IniFileBase::readMultiLine(const QString &section, const QString &key, const QString &def) const
{
    // The presence of the count key decides, not its value. A count key with no line keys gives an
    // empty text.
    if (!valueExists(section, multiLineCountKey(key)))
        return def;
    // A damaged count cannot ask for more lines than the section holds.
    const int count = std::min<qsizetype>(readInteger(section, multiLineCountKey(key), 0),
                                          m_doc.entries(section).size());
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(readString(section, multiLineKey(key, i)));
    return lines.join(u'\n');
}

void IniFileBase::writeMultiLine(const QString &section, const QString &key, const QString &text)
{
    QStringList lines = splitLines(text);
    // Trailing empty lines are cut: "a\n\n" stores count 1 and the line "a", and an empty text
    // stores count 0.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    // One Batch covers the count, the lines and the deletions, so changed() runs once.
    const Batch batch(*this);
    writeInteger(section, multiLineCountKey(key), int(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        writeString(section, multiLineKey(key, i), lines[i]);
    // Lines left over from a longer earlier text.
    for (int i = int(lines.size()); valueExists(section, multiLineKey(key, i)); ++i)
        deleteKey(section, multiLineKey(key, i));
}

QStringList IniFileBase::readSection(const QString &section) const
{
    QStringList keys;
    for (const IniEntry &entry : m_doc.entries(section))
        keys.append(entry.key);
    return keys;
}

QList<IniEntry> IniFileBase::readSectionValues(const QString &section) const
{
    return m_doc.entries(section);
}

void IniFileBase::eraseSection(const QString &section)
{
    // Erasing an absent section records and notifies nothing.
    if (!m_doc.hasSection(section))
        return;
    m_doc.eraseSection(section);
    recordChange({IniChange::EraseSection, section, QString(), QString()});
    notifyChanged();
}

void IniFileBase::deleteKey(const QString &section, const QString &key)
{
    // Only a key that was actually removed counts as a change.
    if (m_doc.removeKey(section, key)) {
        recordChange({IniChange::Remove, section, key, QString()});
        notifyChanged();
    }
}

bool IniFileBase::valueExists(const QString &section, const QString &key) const
{
    return m_doc.value(section, key).has_value();
}

} // namespace zirmel::core
