// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/oxapointtable.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace zirmel::swim {

// A performance table read from an INI text: the German federation's cubic law (formula "DSV")
// or the lifesaving curve (formula "LIFESAVING") through base times per style key ("100_fr",
// "4_100_me", "id_105"), sex and age. Table id N reads the resource OXAPOINTSDATA_ZOD<N, 4 digits>.
class TRBFPointTable : public TOxaPointTable
{
public:
    enum Formula { FormulaDsv = 0, FormulaLifesaving = 1 };

    // One section of the file; table 0 collects every key of the file.
    struct TBaseTable
    {
        int sexCondition = -1;  // -1 the collecting table, 0 men, 1 women, 2 any other word
        QString ages;           // ";10;11;12;" or empty for every age
        QMap<QString, qint64> bases;    // style key -> base in hundredths, negative when inverted
    };

    explicit TRBFPointTable(const TOxaPointTableInfo &info);

    void Reload() override;
    int PointsMax(const StyleRecord &style, SwimTime time) const override;
    int Points(const StyleRecord &style, int sex, SwimTime time, int age) const override;

    // Replaces the tables with those of an INI text (what Reload does with the resource).
    void load(const QString &text);

    int formula() const { return m_formula; }
    const QList<TBaseTable> &tables() const { return m_tables; }
    QString info() const { return m_info; }

    // The key of a style: "100_fr", "4_100_fr", "id_<style id>" for free-named styles.
    static QString StyleKey(const StyleRecord &style);
    // Points of a time against a base (hundredths, negative for inverted events).
    static int PointsForBase(qint64 base, SwimTime time, int formula);
    // The resource name of a table id: "OXAPOINTSDATA_ZOD1001".
    static QString resourceName(int id);

private:
    int m_formula = FormulaDsv;
    QString m_info;
    QList<TBaseTable> m_tables;
    bool m_loaded = false;
};

std::unique_ptr<TOxaPointTable> createDsvTable(const TOxaPointTableInfo &info);

} // namespace zirmel::swim
