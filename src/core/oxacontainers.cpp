// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxacontainers.h"

#include "core/textcodec.h"
#include "core/tokens.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace zirmel::core {

void TOxaIntegerSet::loadFrom(const QString &text)
{
    m_set.clear();
    const int n = TokenCount(text, commonSeparators);
    // Tokens are counted from 1, so i runs from 1 to n inclusive.
    for (int i = 1; i <= n; ++i) {
        bool ok = false;
        // toInt fails for tokens that are not integers or lie outside int, and such tokens are
        // dropped silently.
        const int value = GetToken(text, commonSeparators, i).toInt(&ok);
        // The largest integer stands for "no number" in the lists this reads.
        if (ok && value != std::numeric_limits<int>::max())
            m_set.insert(value);
    }
}

QString TOxaIntegerSet::toText() const
{
    QString text;
    // std::set iterates in ascending order, so {9, 1, 5} gives "1,5,9".
    for (const int n : m_set) {
        if (!text.isEmpty())
            text += u',';
        text += QString::number(n);
    }
    return text;
}

QList<int> TOxaIntegerSet::toArray() const
{
    return QList<int>(m_set.begin(), m_set.end());
}

void TOxaIntegerSet::addAll(const TOxaIntegerSet &other)
{
    m_set.insert(other.m_set.begin(), other.m_set.end());
}

void TOxaIntegerSet::keepOnly(const TOxaIntegerSet &other)
{
    // erase returns the next iterator, so elements can be removed while the loop walks the set.
    for (auto it = m_set.begin(); it != m_set.end();) {
        if (other.contains(*it))
            ++it;
        else
            it = m_set.erase(it);
    }
}

QString TOxaIntegerSet::take(int k)
{
    QString text;
    for (const int n : takeList(k)) {
        if (!text.isEmpty())
            text += u',';
        text += QString::number(n);
    }
    return text;
}

QList<int> TOxaIntegerSet::takeList(int k)
{
    QList<int> taken;
    // std::clamp keeps the reservation between 0 and the set size, so a negative k reserves
    // nothing and takes nothing.
    taken.reserve(std::clamp(k, 0, count()));
    auto it = m_set.begin();
    while (it != m_set.end() && taken.size() < k) {
        taken.append(*it);
        // Erasing at begin() takes the smallest remaining number each time.
        it = m_set.erase(it);
    }
    return taken;
}

TOxaStringList TOxaStringList::fromFile(const QString &path, bool *ok)
{
    TOxaStringList list;
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened) {
        for (const QString &line : splitLines(decodeUtf8OrWindows1252(file.readAll())))
            list.add(line);
    }
    if (ok)
        *ok = opened && file.error() == QFileDevice::NoError;
    return list;
}

int TOxaStringList::numberOf(const QString &text) const
{
    const int i = indexOf(text);
    // A missing line and a line whose number is 0 both give 0; use indexOf to tell them apart.
    return i < 0 ? 0 : m_lines.at(i).number;
}

int TOxaStringList::indexOf(const QString &text) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).text.compare(text, m_case) == 0)
            return int(i);
    }
    return -1;
}

QString TOxaStringList::valueAt(int i) const
{
    // i must be a valid index, as QList::at requires.
    const QString &line = m_lines.at(i).text;
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.mid(eq + 1);
}

int TOxaStringList::indexOfValue(const QString &text) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i).text;
        const qsizetype eq = line.indexOf(u'=');
        // The value is always compared without regard to case, whatever m_case says. Lines without
        // "=" never match.
        if (eq >= 0 && QStringView(line).sliced(eq + 1).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int TOxaStringList::indexOfMaxNumber() const
{
    int best = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The strict ">" keeps the first line among equal maxima.
        if (best < 0 || m_lines.at(i).number > m_lines.at(best).number)
            best = int(i);
    }
    return best;
}

void TOxaStringList::sortNumeric(bool descending)
{
    // Read every line's number once rather than in each comparison.
    struct Keyed
    {
        int key;
        Line line;
    };
    QList<Keyed> keyed;
    keyed.reserve(m_lines.size());
    for (Line &line : m_lines) {
        bool ok = false;
        const int key = line.text.toInt(&ok);
        // Text that is not an integer gets key 0. Ascending, "10", "x", "2" become "x", "2", "10".
        keyed.append({ok ? key : 0, std::move(line)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed &a, const Keyed &b) {
        return descending ? a.key > b.key : a.key < b.key;
    });
    // keyed holds exactly one entry per line in sorted order, so the lines are moved back index by
    // index; m_lines keeps its size throughout.
    for (qsizetype i = 0; i < keyed.size(); ++i)
        m_lines[i] = std::move(keyed[i].line);
}

QStringList TOxaStringList::texts() const
{
    QStringList out;
    out.reserve(m_lines.size());
    for (const Line &line : m_lines)
        out.append(line.text);
    return out;
}

} // namespace zirmel::core
