// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "reports/rankingreport.h"
#include "reports/rdfbatch.h"
#include "reports/reportclient.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

// A page a batch wrote (multi-file HTML) or printed.
struct RankingBatchPage
{
    QString fileName;
    QString title;
    int line = 0;
};

// Prints a ranking batch: every EXECUTE of the definition prints one ranking with the settings
// reached there. In multi-file HTML each EXECUTE saves its page under the name it gives and an
// index links them (unless the file says HtmlNoIndexFile). Run check() first: it runs every
// command with its ranking queries and nothing is written, so an error stops the batch before
// any page exists. Printing only reads the database.
class RankingBatchReport : public ReportClient
{
public:
    RankingBatchReport(db::TDmoClub &dm, RdfBatch batch, const QDate &from, const QDate &to);

    // Lines per style instead of the file's COUNT (0: the file's).
    void setCount(int count) { m_countOverride = count; }
    void setTitle(const QString &title) { m_title = title; }
    // The index page's name; only a plain file name is accepted (see check).
    void setIndexName(const QString &name) { m_indexName = name; }

    // The check pass; the first error as "line: message" with its line.
    core::Status check();
    // The pages of the last run, in order.
    const QList<RankingBatchPage> &pages() const { return m_pages; }
    bool writesIndex() const { return !m_batch.HtmlNoIndexFile; }
    QString indexName() const { return m_indexName; }

    QString caption() const override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

    // Sets up the ranking for the settings of one EXECUTE.
    void apply(TRankingReport &ranking, const RdfSettings &settings);

private:
    QString clubIdsOfMask(const QString &mask);

    db::TDmoClub &m_dm;
    RdfBatch m_batch;
    QDate m_from;
    QDate m_to;
    int m_countOverride = 0;
    QString m_title;
    QString m_indexName = QStringLiteral("index.htm");
    QList<RankingBatchPage> m_pages;
    // The lines the check pass read, per EXECUTE line: printing only reads, so the output pass
    // reuses them.
    QHash<int, QList<QList<TRankingInfo>>> m_checked;
};

} // namespace zirmel::reports
