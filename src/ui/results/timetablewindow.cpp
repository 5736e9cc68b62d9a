// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/timetablewindow.h"

#include "core/inifilebase.h"
#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "reports/personalbestreport.h"
#include "reports/toxareport.h"
#include "reports/tztbfile.h"
#include "swim/age.h"
#include "swim/swimcodes.h"
#include "ui/core/formtranslator.h"
#include "ui/members/tfrfilterselect.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>

namespace zirmel::ui {

TimeTableWindow::TimeTableWindow(db::TDmoClub &dm, const QString &definitionFolder, QWidget *parent)
    : ToxaPrintDlg(parent), m_dm(dm), m_folder(definitionFolder), m_files(new QComboBox), m_pool(new QComboBox),
      m_from(new QDateEdit(swim::SeasonStart(QDate::currentDate()))), m_to(new QDateEdit(QDate::currentDate())),
      m_filter(new TFrFilterSelect(dm, true))
{
    setObjectName(QStringLiteral("TimeTableWindow"));
    setWindowTitle(QStringLiteral("Bestzeitentabelle drucken"));
    m_files->setObjectName(QStringLiteral("CbxFile"));
    m_pool->setObjectName(QStringLiteral("CbxPool"));
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to->setObjectName(QStringLiteral("EDateTo"));
    // The definitions are the "*.ztb" files directly in the folder, sorted by name without regard
    // to case. An empty folder leaves the box empty, and loadTable then reports the missing
    // pattern.
    m_files->addItems(QDir(definitionFolder).entryList({QStringLiteral("*.ztb")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // The item data is the pool passed to TimeTableReport::setPool: -1 for all pools, otherwise 0
    // to 4 as listed below.
    m_pool->addItem(QStringLiteral("Alle Bahnen"), -1);
    for (int pool = 0; pool < 5; ++pool)
        m_pool->addItem(swim::PoolShortText(pool), pool);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Definition:"), m_files);
    form->addRow(QStringLiteral("Bahn:"), m_pool);
    form->addRow(QStringLiteral("Von:"), m_from);
    form->addRow(QStringLiteral("Bis:"), m_to);
    optionsLayout()->addLayout(form);
    optionsLayout()->addWidget(m_filter);
}

void TimeTableWindow::LoadSettings()
{
    // The base settings are loaded first, then the filter, then the definition, all from the
    // section named after the form class.
    ToxaPrintDlg::LoadSettings();
    const QString section = formClassName(this);
    m_filter->load(settings(), section);
    // The definition is matched by its file name. A stored name that is no longer in the folder
    // gives -1, so the box keeps its current entry.
    const int at = m_files->findText(settings().readString(section, QStringLiteral("Definition")));
    if (at >= 0)
        m_files->setCurrentIndex(at);
}

void TimeTableWindow::SaveSettings()
{
    ToxaPrintDlg::SaveSettings();
    const QString section = formClassName(this);
    m_filter->save(settings(), section);
    settings().writeString(section, QStringLiteral("Definition"), m_files->currentText());
}

namespace {

// An empty name means the folder had no definitions. The error then names the native search
// pattern, for example "C:\defs\*.ztb", followed by the file-does-not-exist text.
core::Result<reports::TZtbFile> loadTable(db::TDmoClub &dm, const QString &folder, const QString &file)
{
    if (file.isEmpty()) {
        const QString pattern = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("*.ztb")));
        return core::Error(core::Error::NotFound, pattern + u'\n' + core::GetText(core::text::FileDoesNotExist));
    }
    return reports::TZtbFile::Load(QDir(folder).filePath(file), dm.styles());
}

QString tableTitle(const reports::TZtbFile &table)
{
    return table.Title(core::TLanguage::languageCode(core::TLanguage::instance().PrintLanguage));
}

} // namespace

// This only sets the page orientation from the definition. When loading fails, the default
// orientation stays, and oneExemplar reports the error.
void TimeTableWindow::setupReport(reports::TOxaReport &report)
{
    if (auto table = loadTable(m_dm, m_folder, m_files->currentText()))
        report.Document.Landscape = table->Landscape;
}

void TimeTableWindow::initReport(reports::TOxaReport &report)
{
    auto table = loadTable(m_dm, m_folder, m_files->currentText());
    if (!table)
        return;
    // The report is built with an empty member list; here it only prepares the report with the
    // definition, title and period.
    reports::TimeTableReport list(m_dm, *table, {}, m_from->date(), m_to->date());
    list.setTitle(tableTitle(*table));
    list.initReport(report);
}

void TimeTableWindow::oneExemplar(reports::TOxaReport &report)
{
    // The counter is reset before any early return, so a failed run reports zero lines.
    m_lines = 0;
    auto table = loadTable(m_dm, m_folder, m_files->currentText());
    if (!table) {
        report.Fail(table.error());
        return;
    }
    auto groups = reports::ReadMemberGroups(m_dm, m_filter->reference());
    if (!groups) {
        report.Fail(groups.error());
        return;
    }
    QList<int> members;
    // The members of all filter groups are joined in group order. A member found in two groups is
    // added twice, because nothing removes duplicates.
    for (const reports::MemberGroup &g : std::as_const(*groups))
        members << g.members;
    reports::TimeTableReport list(m_dm, *table, members, m_from->date(), m_to->date());
    // The stored item data gives -1 for all pools or the pool number.
    list.setPool(m_pool->currentData().toInt());
    list.setTitle(tableTitle(*table));
    list.oneExemplar(report);
    // The printed line count is kept for linesPrinted() after the local report is gone.
    m_lines = list.linesPrinted();
}

} // namespace zirmel::ui
