// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "reports/reportclient.h"
#include "reports/toxareport.h"
#include "ui/core/toxaform.h"

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

namespace zirmel::core {
class IniFileBase;
class TOxaMemIniFile;
} // namespace zirmel::core

namespace zirmel::reports {
class ReportDevice;
}

namespace zirmel::ui {

// The base print dialog of every list window. It owns the report and lets the user print the list
// on a printer or into a PDF file (the built-in printer "PDF", always offered), look at it in the
// preview, or save it as HTML; every output runs as a job in the status dialog.
//
// A list window derives from it and answers the report's events by overriding the ReportClient
// operations (setupReport, initReport, oneExemplar, ...); it puts its own option controls on
// optionsPage() and, when they are to be remembered, tags them with the report's IniVarID (the
// "tag" property). A library list that has no window of its own is shown by passing it as list.
//
// Settings: section Printer, keys Current (the chosen printer), HtmlDir (folder of the last
// HTML output) and PdfDir (folder of the last PDF file); the document and the tagged controls in
// the report's IniVarSection (the window's class name unless the list sets another).
class ToxaPrintDlg : public TOxaForm, public reports::ReportClient
{
    Q_OBJECT
public:
    // list: the list to print; null when the derived window is the list itself. It must outlive
    // the dialog.
    explicit ToxaPrintDlg(QWidget *parent = nullptr, reports::ReportClient *list = nullptr);
    ~ToxaPrintDlg() override;

    reports::TOxaReport &Report() { return m_report; }

    // The name of the built-in PDF printer in the printer choice.
    static QString pdfTargetName();
    // The chosen printer's name; empty when none is chosen.
    QString printerName() const;
    bool pdfTargetChosen() const;

    // The page of the list's own option controls and its layout; the pages are shown only when
    // a list put something on them. A list may add further pages to pages().
    QTabWidget *pages() const { return m_pages; }
    QWidget *optionsPage() const { return m_optionsPage; }
    QVBoxLayout *optionsLayout() const { return m_optionsLayout; }

    QComboBox *printerList() const { return m_printers; }
    QSpinBox *copiesField() const { return m_copies; }
    QPushButton *printButton() const { return m_btnPrint; }
    QPushButton *previewButton() const { return m_btnPreview; }
    QPushButton *htmlButton() const { return m_btnHtml; }
    QPushButton *optionsButton() const { return m_btnOptions; }
    QPushButton *setupButton() const { return m_btnSetup; }

    // The document from IniVarSection, then the tagged controls (IniVarID > 0). Runs whenever
    // the dialog is shown. Derived windows add their own values after calling the base.
    virtual void LoadSettings();
    // The chosen printer (Printer/Current), then the tagged controls. Runs before every output.
    virtual void SaveSettings();
    void UpdateButtons();
    // Selects the printer of that name in the printer choice (with its paper).
    void selectPrinter(const QString &name);

    // The actions of the buttons. Print and HTML close the dialog with OK when the output was
    // made or cancelled; a test page, a failure or a choice of file that was cancelled leave it
    // open. Preview shows the pages and prints from there when asked to.
    void Print(bool testPage = false);
    void Preview();
    void Html();
    // The print options: OK saves the document into IniVarSection, Cancel reloads it.
    void Options();

    // The program's settings file (an in-memory store when none is open).
    core::IniFileBase &settings();

    // A window that is its own list: its caption names the list; it prints nothing unless it
    // overrides the events.
    QString caption() const override { return windowTitle(); }
    void oneExemplar(reports::TOxaReport &report) override { (void)report; }

protected:
    // After SaveSettings, before the output's target is chosen: the list sets what depends on its
    // controls (for example HtmlMultiFile for one HTML page per group).
    virtual void PrepareOutput(reports::ReportMode mode) { (void)mode; }
    // The options button's window: the print options of the document (ToxaPrintSetupDlg); a
    // list may show its own. Returns the window's result (QDialog::Accepted or Rejected).
    virtual int execOptionsDialog();

    void showEvent(QShowEvent *event) override;

private:
    void prepare();
    void printerChosen();
    void printerProperties();
    core::Status runJob(const std::function<core::Status()> &job);
    QString choosePdfFile();
    QString chooseHtmlFile();
    QString chooseHtmlFolder();
    QString startFolder(const QString &key);
    void showError(const core::Status &status);
    void closeWithOk();

    reports::ReportClient *m_list;
    reports::TOxaReport m_report;
    std::unique_ptr<reports::ReportDevice> m_device;
    std::unique_ptr<core::TOxaMemIniFile> m_memorySettings;
    bool m_prepared = false;

    QTabWidget *m_pages;
    QWidget *m_optionsPage;
    QVBoxLayout *m_optionsLayout;
    QComboBox *m_printers;
    QSpinBox *m_copies;
    QPushButton *m_btnOptions;
    QPushButton *m_btnSetup;
    QPushButton *m_btnPrint;
    QPushButton *m_btnPreview;
    QPushButton *m_btnHtml;
    QPushButton *m_btnCancel;
};

} // namespace zirmel::ui
