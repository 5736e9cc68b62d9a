// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/reports/toxaprintdlg.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {
class RankingBatchReport;
}

namespace zirmel::ui {

// Prints the rankings of a ranking definition file (".rdf" of the definition folder): the file
// is checked first, and its first error is shown with its line before anything is printed. HTML
// output writes one page per EXECUTE and the index into a folder.
class RankingBatchWindow : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "RankingBatchWindow")
public:
    RankingBatchWindow(db::TDmoClub &dm, const QString &definitionFolder, QWidget *parent = nullptr);
    ~RankingBatchWindow() override;

    QComboBox *fileChoice() const { return m_files; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    QSpinBox *countField() const { return m_count; }
    QLineEdit *titleField() const { return m_title; }
    // Loads and checks the chosen file into the batch the next output prints.
    core::Status prepareBatch();
    const reports::RankingBatchReport *batch() const { return m_batch.get(); }

    void initReport(reports::TOxaReport &report) override;
    void oneExemplar(reports::TOxaReport &report) override;

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    db::TDmoClub &m_dm;
    QString m_folder;
    std::unique_ptr<reports::RankingBatchReport> m_batch;
    QComboBox *m_files;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QSpinBox *m_count;
    QLineEdit *m_title;
};

} // namespace zirmel::ui
