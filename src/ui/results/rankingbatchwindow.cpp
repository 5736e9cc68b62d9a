// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/rankingbatchwindow.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "db/dmoclub.h"
#include "reports/rankingbatch.h"
#include "reports/rdfbatch.h"
#include "reports/toxareport.h"
#include "ui/reports/labelledrow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

namespace zirmel::ui {

// The default period runs from 365 days before today up to today; the definition list and its
// first title are filled before the constructor returns.
RankingBatchWindow::RankingBatchWindow(db::TDmoClub &dm, const QString &definitionFolder, QWidget *parent)
    : ToxaPrintDlg(parent), m_dm(dm), m_folder(definitionFolder), m_files(new QComboBox),
      m_from(new QDateEdit(QDate::currentDate().addDays(-365))), m_to(new QDateEdit(QDate::currentDate())),
      m_count(new QSpinBox), m_title(new QLineEdit)
{
    setObjectName(QStringLiteral("RankingBatchWindow"));
    setWindowTitle(QStringLiteral("Bestenlisten nach Definition drucken"));
    m_files->setObjectName(QStringLiteral("CbxFile"));
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to->setObjectName(QStringLiteral("EDateTo"));
    m_count->setObjectName(QStringLiteral("SpnCount"));
    m_title->setObjectName(QStringLiteral("ECbxTitle"));
    // 0 keeps the file's COUNT.
    m_count->setRange(0, 999);
    // Only files ending in .rdf are listed, sorted by name without regard to case, so the first
    // one alphabetically is preselected.
    const QStringList files = QDir(definitionFolder).entryList({QStringLiteral("*.rdf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_files->addItems(files);
    auto *form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("LblFiles"), QStringLiteral("Definition:"), m_files);
    addLabelledRow(form, QStringLiteral("LblTitle"), QStringLiteral("Titel:"), m_title);
    addLabelledRow(form, QStringLiteral("LblFrom"), QStringLiteral("Von:"), m_from);
    addLabelledRow(form, QStringLiteral("LblTo"), QStringLiteral("Bis:"), m_to);
    addLabelledRow(form, QStringLiteral("LblCount"), QStringLiteral("Anzahl (0: wie Datei):"), m_count);
    optionsLayout()->addLayout(form);
    // Reloads the chosen file in the print language to prefill the title with that language's
    // title. If the load fails, the title field keeps whatever text it had.
    auto fillTitle = [this] {
        auto batch = reports::RdfBatch::Load(QDir(m_folder).filePath(m_files->currentText()), core::TLanguage::instance().PrintLanguage);
        if (batch)
            m_title->setText(batch->Title(core::TLanguage::languageCode(core::TLanguage::instance().PrintLanguage)));
    };
    // addItems ran before this connection existed, so the change of index it caused reached no
    // slot; the direct call below fills the title for the initial choice.
    connect(m_files, &QComboBox::currentIndexChanged, this, fillTitle);
    fillTitle();
}

RankingBatchWindow::~RankingBatchWindow() = default;

core::Status RankingBatchWindow::prepareBatch()
{
    // Clearing the old batch first means a failed load or check leaves no batch. initReport and
    // oneExemplar then have nothing to forward to.
    m_batch.reset();
    const QString path = QDir(m_folder).filePath(m_files->currentText());
    auto batch = reports::RdfBatch::Load(path, core::TLanguage::instance().PrintLanguage);
    if (!batch)
        return batch.error();
    auto report = std::make_unique<reports::RankingBatchReport>(m_dm, *batch, m_from->date(), m_to->date());
    report->setCount(m_count->value());
    report->setTitle(m_title->text());
    // Program settings are read relative to the working directory and loaded from this dialog's
    // settings. The index name is set only when one is configured, so an empty value leaves the
    // report's own default.
    core::ConfigSettings program(QDir::currentPath());
    program.load(settings());
    if (!program.htmlIndexFile().isEmpty())
        report->setIndexName(program.htmlIndexFile());
    // The report is kept only after its check passes; the status of the check is returned
    // unchanged to the caller.
    if (auto st = report->check(); !st)
        return st;
    m_batch = std::move(report);
    return {};
}

void RankingBatchWindow::PrepareOutput(reports::ReportMode mode)
{
    // The warning does not stop the output. With no batch prepared, the output then contains
    // nothing from the definition.
    if (auto st = prepareBatch(); !st)
        QMessageBox::warning(this, windowTitle(), st.error().message);
    // HTML output switches the report to several files, whatever the outcome of the preparation
    // above.
    if (mode == reports::ReportMode::Html)
        Report().HtmlMultiFile = true;
}

void RankingBatchWindow::initReport(reports::TOxaReport &report)
{
    if (m_batch)
        m_batch->initReport(report);
}

void RankingBatchWindow::oneExemplar(reports::TOxaReport &report)
{
    // A batch whose check failed prints nothing.
    if (m_batch)
        m_batch->oneExemplar(report);
}

} // namespace zirmel::ui
