// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <set>

namespace zirmel::core {

// A set of integers (ids, mostly). Take() hands them out in batches for SQL id lists.
class TOxaIntegerSet
{
public:
    void add(int n) { m_set.insert(n); }
    void remove(int n) { m_set.erase(n); }
    bool contains(int n) const { return m_set.count(n) != 0; }
    int count() const { return int(m_set.size()); }
    bool isEmpty() const { return m_set.empty(); }
    void clear() { m_set.clear(); }
    // Clears, then adds every loose token of ",; " that reads as an integer (2147483647 is skipped).
    void loadFrom(const QString &text);
    // Ascending, joined with ",".
    QString toText() const;
    QList<int> toArray() const;
    void addAll(const TOxaIntegerSet &other);
    void keepOnly(const TOxaIntegerSet &other);
    // Removes at most k numbers, the smallest first, and returns them joined with ",";
    // loop until empty (k = 200 for SQL lists of ids).
    QString take(int k);
    // The same as take, as numbers (for binding them one by one).
    QList<int> takeList(int k);

private:
    std::set<int> m_set;
};

// Integer keys to integer values; a missing key reads as 0.
class TOxaIntegerMap
{
public:
    void put(int key, int value) { m_map.insert(key, value); }
    int get(int key) const { return m_map.value(key, 0); }
    bool contains(int key) const { return m_map.contains(key); }
    void clear() { m_map.clear(); }
    int count() const { return int(m_map.size()); }

private:
    QHash<int, int> m_map;
};

// Lines of text, each with an attached integer.
class TOxaStringList
{
public:
    TOxaStringList() = default;
    // Loads the lines of a file (UTF-8, or Windows-1252 when it is not valid UTF-8). A file
    // that cannot be read gives an empty list and sets *ok to false.
    static TOxaStringList fromFile(const QString &path, bool *ok = nullptr);

    // How numberOf and indexOf compare lines: without regard to case unless set otherwise.
    void setCaseSensitivity(Qt::CaseSensitivity cs) { m_case = cs; }
    Qt::CaseSensitivity caseSensitivity() const { return m_case; }

    int count() const { return int(m_lines.size()); }
    const QString &at(int i) const { return m_lines.at(i).text; }
    void add(const QString &text) { addWithNumber(text, 0); }
    void addWithNumber(const QString &text, int n) { m_lines.append({text, n}); }
    int numberAt(int i) const { return m_lines.at(i).number; }
    void setNumberAt(int i, int n) { m_lines[i].number = n; }
    // The number of the first line equal to text (see caseSensitivity); 0 when none.
    int numberOf(const QString &text) const;
    // Index of the first line equal to text (see caseSensitivity); -1 when none.
    int indexOf(const QString &text) const;
    // Line i without everything up to and including its first "=" (the whole line without one).
    QString valueAt(int i) const;
    // First line name=value whose value equals text without regard to case; -1 when none.
    int indexOfValue(const QString &text) const;
    // The first line with the greatest number; -1 for an empty list.
    int indexOfMaxNumber() const;
    // Sorts by the integer each line's text reads as (non-numeric lines count 0); lines of equal
    // value keep their order, also when descending. Attached numbers move with their lines.
    void sortNumeric(bool descending);
    void clear() { m_lines.clear(); }
    QStringList texts() const;

private:
    struct Line
    {
        QString text;
        int number = 0;
    };
    QList<Line> m_lines;
    Qt::CaseSensitivity m_case = Qt::CaseInsensitive;
};

} // namespace zirmel::core
