// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/toxaprintdlg.h"

#include "core/language.h"
#include "core/oxainifile.h"
#include "core/oxameminifile.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "reports/pdfdevice.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/core/tfmain.h"
#include "ui/core/translatable.h"
#include "ui/core/uiservices.h"
#include "ui/reports/printerdevice.h"
#include "ui/reports/toxapreviewdlg.h"
#include "ui/reports/toxaprintsetupdlg.h"
#include "ui/reports/toxastatusdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

using core::GetText;
using reports::TPrnDlgOption;

// Current stores the printer's display text as shown in the printer choice, so the constructor
// finds it again with an exact findText. HtmlDir and PdfDir store folders that withSeparator has
// given a trailing slash.
const QString printerSection = QStringLiteral("Printer");
const QString currentKey = QStringLiteral("Current");
const QString htmlDirKey = QStringLiteral("HtmlDir");
const QString pdfDirKey = QStringLiteral("PdfDir");
// Item data of the built-in PDF printer, so that a system printer of the same name stays apart.
constexpr int pdfTargetRole = Qt::UserRole + 1;

// Detaches the report from the status dialog when a job ends, also by an exception.
class StatusAttachment
{
public:
    // The constructor sets the report's status pointer and the destructor clears it. Because
    // runJob builds this object inside the status dialog's callback, the pointer is cleared before
    // Execute returns, even when job() throws.
    StatusAttachment(reports::TOxaReport &report, core::Progress &progress) : m_report(report)
    {
        m_report.setStatus(&progress);
    }
    ~StatusAttachment() { m_report.setStatus(nullptr); }
    // Copying is deleted because every copy would clear the report's status a second time when it
    // is destroyed.
    StatusAttachment(const StatusAttachment &) = delete;
    StatusAttachment &operator=(const StatusAttachment &) = delete;

private:
    reports::TOxaReport &m_report;
};

// The printer choice lists the system's printers: no language file replaces them, and the text
// dump leaves them out.
class PrinterChoice : public QComboBox, public ITranslatable
{
public:
    explicit PrinterChoice(QWidget *parent) : QComboBox(parent) {}
    // Both overrides are no-ops, so the printer names are neither written to a language dump nor
    // replaced by one.
    QStringList exportTranslation() const override { return {}; }
    void applyTranslation(const QStringList &block) override { (void)block; }
};

// name with the extension ext; an HTML name keeps ".html", any other extension is replaced.
QString withExtension(const QString &name, const QString &ext)
{
    // Example: "list.PDF" with ext "pdf" has the lowercased suffix "pdf" and comes back unchanged,
    // capitals kept. "a.html" with ext "htm" also comes back unchanged.
    const QFileInfo info(name);
    const QString suffix = info.suffix().toLower();
    if (suffix == ext || (ext == u"htm" && suffix == u"html"))
        return name;
    // "report" has no suffix and becomes "report.pdf". ".notes" has the suffix "notes" but an
    // empty base name, so the extension is appended instead of replacing the whole name.
    if (suffix.isEmpty() || info.completeBaseName().isEmpty())
        return name + u'.' + ext;
    // "/home/u/a.b.txt" with ext "pdf" becomes "/home/u/a.b.pdf", because completeBaseName keeps
    // everything before the last dot.
    return info.path() + u'/' + info.completeBaseName() + u'.' + ext;
}

// "/tmp" becomes "/tmp/" and "/tmp/" stays as it is, so stored folders always end in one slash.
QString withSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

ToxaPrintDlg::ToxaPrintDlg(QWidget *parent, reports::ReportClient *list) : TOxaForm(parent), m_list(list)
{
    // caption() returns windowTitle(), so a dialog without a list names itself after whatever
    // title it carries at that moment.
    setWindowTitle(list ? list->caption() : QStringLiteral("Drucken"));
    auto *layout = new QVBoxLayout(this);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PgcPrint"));
    m_optionsPage = new QWidget;
    m_optionsPage->setObjectName(QStringLiteral("TabList"));
    auto *pageLayout = new QVBoxLayout(m_optionsPage);
    m_optionsLayout = new QVBoxLayout;
    pageLayout->addLayout(m_optionsLayout);
    pageLayout->addStretch();
    m_pages->addTab(m_optionsPage, QStringLiteral("Liste"));
    layout->addWidget(m_pages, 1);

    auto *printerGroup = new QGroupBox(QStringLiteral("Drucker"), this);
    printerGroup->setObjectName(QStringLiteral("GrpPrinter"));
    auto *printerLayout = new QVBoxLayout(printerGroup);
    auto *printerRow = new QHBoxLayout;
    m_printers = new PrinterChoice(printerGroup);
    m_printers->setObjectName(QStringLiteral("CBPrinters"));
    m_printers->setMinimumWidth(240);
    m_btnSetup = new QPushButton(QStringLiteral("Eigenschaften"), printerGroup);
    m_btnSetup->setObjectName(QStringLiteral("btnSetup"));
    printerRow->addWidget(m_printers, 1);
    printerRow->addWidget(m_btnSetup);
    printerLayout->addLayout(printerRow);
    auto *copiesRow = new QHBoxLayout;
    auto *copiesLabel = new QLabel(QStringLiteral("Exemplare:"), printerGroup);
    copiesLabel->setObjectName(QStringLiteral("lblExemplare"));
    m_copies = new QSpinBox(printerGroup);
    m_copies->setObjectName(QStringLiteral("edtExemplare"));
    m_copies->setRange(1, 999);
    m_copies->setValue(1);
    copiesLabel->setBuddy(m_copies);
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch();
    printerLayout->addLayout(copiesRow);
    layout->addWidget(printerGroup);

    auto *buttons = new QHBoxLayout;
    // autoDefault is off on every button, so Enter triggers only btnPrint, the default button, and
    // not the button that has focus.
    auto button = [this, buttons](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("Drucken"));
    m_btnPreview = button(QStringLiteral("btnPreview"), QStringLiteral("Voransicht"));
    m_btnHtml = button(QStringLiteral("btnHtml"), QStringLiteral("HTML-Datei"));
    m_btnOptions = button(QStringLiteral("btnOptions"), QStringLiteral("Optionen"));
    buttons->addStretch();
    m_btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"));
    m_btnPrint->setDefault(true);
    layout->addLayout(buttons);

    const QStringList names = PrinterDevice::printerNames();
    m_printers->addItems(names);
    // The PDF entry is always added last and is marked through pdfTargetRole. pdfTargetChosen
    // reads this mark, not the text, so a system printer that is also called "PDF" still gets a
    // PrinterDevice.
    m_printers->addItem(pdfTargetName());
    m_printers->setItemData(m_printers->count() - 1, true, pdfTargetRole);
    // Without a stored choice (or when that printer is gone) the system's current printer.
    const int stored = m_printers->findText(settings().readString(printerSection, currentKey), Qt::MatchExactly);
    // A missing or unknown stored name makes findText return -1, and index 0 is chosen. That is
    // the first system printer, or the PDF entry when the system lists none.
    m_printers->setCurrentIndex(stored >= 0 ? stored : 0);
    // The connect below comes after setCurrentIndex, so the initial selection reaches no slot.
    // This direct call creates the device and detects the paper for it.
    printerChosen();

    connect(m_printers, &QComboBox::currentIndexChanged, this, &ToxaPrintDlg::printerChosen);
    connect(m_btnSetup, &QPushButton::clicked, this, &ToxaPrintDlg::printerProperties);
    connect(m_btnPrint, &QPushButton::clicked, this, [this] { Print(false); });
    connect(m_btnPreview, &QPushButton::clicked, this, &ToxaPrintDlg::Preview);
    connect(m_btnHtml, &QPushButton::clicked, this, &ToxaPrintDlg::Html);
    connect(m_btnOptions, &QPushButton::clicked, this, &ToxaPrintDlg::Options);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

ToxaPrintDlg::~ToxaPrintDlg()
{
    // The document holds a raw pointer to m_device. m_device is destroyed before m_report, so the
    // pointer is cleared first to keep the document from keeping a dead device.
    m_report.Document.SetPrinter(nullptr);
}

QString ToxaPrintDlg::pdfTargetName()
{
    return QStringLiteral("PDF");
}

QString ToxaPrintDlg::printerName() const
{
    // The index is -1 only when the choice is empty. That cannot happen once the constructor has
    // added the PDF entry, unless a list clears the choice through printerList().
    return m_printers->currentIndex() >= 0 ? m_printers->currentText() : QString();
}

bool ToxaPrintDlg::pdfTargetChosen() const
{
    return m_printers->currentIndex() >= 0 && m_printers->currentData(pdfTargetRole).toBool();
}

core::IniFileBase &ToxaPrintDlg::settings()
{
    // Without global settings, one memory store is created on first use and kept for the dialog's
    // lifetime. Values written by SaveSettings or the file choosers can then be read back later in
    // the same dialog.
    if (core::TOxaIniFile *ini = core::globalSettings())
        return *ini;
    if (!m_memorySettings)
        m_memorySettings = std::make_unique<core::TOxaMemIniFile>();
    return *m_memorySettings;
}

void ToxaPrintDlg::prepare()
{
    // Every public action and showEvent call this. The flag is set before attach, so a call made
    // during setupReport returns at once.
    if (m_prepared)
        return;
    m_prepared = true;
    // The list's properties and events are taken once the derived window is complete.
    reports::ReportClient &list = m_list ? *m_list : *this;
    list.attach(m_report);
    list.setupReport(m_report);
    if (m_report.IniVarSection.isEmpty())
        m_report.IniVarSection = formClassName(this);
}

void ToxaPrintDlg::showEvent(QShowEvent *event)
{
    prepare();
    // The HTML button's role follows the report's options, whatever the form section says.
    const bool testPage = m_report.Options().testFlag(TPrnDlgOption::pdCanTestPage);
    m_btnHtml->setText(GetText(testPage ? core::text::TestPage : core::text::Html));
    m_btnHtml->setToolTip(GetText(testPage ? core::text::PrintTestPage : core::text::SaveAsHtmlFile));
    m_btnHtml->setStatusTip(m_btnHtml->toolTip());
    // findChildren searches recursively, so any control a list places on optionsPage, however
    // deeply nested, makes the tabs visible.
    m_pages->setVisible(m_pages->count() > 1 || !m_optionsPage->findChildren<QWidget *>().isEmpty());
    // Settings are loaded after prepare has fixed IniVarSection and before UpdateButtons, so the
    // buttons reflect the restored state.
    LoadSettings();
    UpdateButtons();
    TOxaForm::showEvent(event);
}

void ToxaPrintDlg::LoadSettings()
{
    prepare();
    m_report.Document.LoadFromIni(settings(), m_report.IniVarSection);
    if (m_report.IniVarID > 0)
        loadTaggedControls(settings(), m_report.IniVarSection, m_report.IniVarID);
}

void ToxaPrintDlg::SaveSettings()
{
    prepare();
    core::IniFileBase &ini = settings();
    // The Batch object lives until the method ends, so the printer key and the tagged controls are
    // written inside the same batch.
    const core::IniFileBase::Batch batch(ini);
    ini.writeString(printerSection, currentKey, printerName());
    if (m_report.IniVarID > 0)
        saveTaggedControls(ini, m_report.IniVarSection, m_report.IniVarID);
}

void ToxaPrintDlg::UpdateButtons()
{
    const bool chosen = m_printers->currentIndex() >= 0;
    const reports::TPrnDlgOptions options = m_report.Options();
    // Print only needs a chosen printer, and Preview also needs pdCanPreview. Setup is disabled
    // for the PDF target because printerProperties acts only on a PrinterDevice.
    m_btnPrint->setEnabled(chosen);
    m_btnPreview->setEnabled(chosen && options.testFlag(TPrnDlgOption::pdCanPreview));
    m_btnHtml->setEnabled(options.testFlag(TPrnDlgOption::pdCanHTML) || options.testFlag(TPrnDlgOption::pdCanTestPage));
    m_btnSetup->setEnabled(chosen && !pdfTargetChosen());
}

void ToxaPrintDlg::printerChosen()
{
    reports::TOxaDocument &document = m_report.Document;
    // The document is detached before the old device is reset, so it never points at a destroyed
    // device, even for a moment.
    document.SetPrinter(nullptr);
    m_device.reset();
    if (m_printers->currentIndex() >= 0) {
        if (pdfTargetChosen())
            m_device = std::make_unique<reports::PdfDevice>(QString());
        else
            m_device = std::make_unique<PrinterDevice>(m_printers->currentText());
        document.SetPrinter(m_device.get());
    }
    // DetectPaper also runs when no printer is chosen and the document has no printer.
    document.DetectPaper();
    UpdateButtons();
}

void ToxaPrintDlg::printerProperties()
{
    // dynamic_cast yields null for the PDF device or when there is no device, so the properties
    // button then does nothing.
    auto *printer = dynamic_cast<PrinterDevice *>(m_device.get());
    if (!printer)
        return;
    QPageSetupDialog dialog(&printer->printer(), this);
    dialog.exec();
    // The page setup may have changed the printer's paper, so the document detects it again.
    m_report.Document.DetectPaper();
    UpdateButtons();
}

int ToxaPrintDlg::execOptionsDialog()
{
    ToxaPrintSetupDlg dialog(this);
    QStringList names;
    for (int i = 0; i < m_printers->count(); ++i)
        names << m_printers->itemText(i);
    dialog.SetPrinters(names, printerName());
    // These connections let the options dialog switch the printer and open its properties while it
    // is open. The document is edited in place, which is why Options reloads it on Cancel.
    connect(&dialog, &ToxaPrintSetupDlg::printerChosen, this, &ToxaPrintDlg::selectPrinter);
    connect(&dialog, &ToxaPrintSetupDlg::printerProperties, this, &ToxaPrintDlg::printerProperties);
    dialog.SetDocument(&m_report.Document, m_report.Options().testFlag(TPrnDlgOption::pdCanHTML));
    return dialog.exec();
}

void ToxaPrintDlg::selectPrinter(const QString &name)
{
    // Unknown names are ignored. A new index emits currentIndexChanged, and printerChosen then
    // builds the device.
    const int index = m_printers->findText(name, Qt::MatchExactly);
    if (index >= 0)
        m_printers->setCurrentIndex(index);
}

void ToxaPrintDlg::Options()
{
    prepare();
    const int result = execOptionsDialog();
    // A negative result, which an overriding execOptionsDialog may return, leaves the document
    // neither saved nor reloaded.
    if (result < 0)
        return;
    if (result == QDialog::Accepted)
        m_report.Document.SaveToIni(settings(), m_report.IniVarSection);
    else
        m_report.Document.LoadFromIni(settings(), m_report.IniVarSection);
    // The options dialog may have switched printers, so the paper is detected again after saving
    // or reloading.
    m_report.Document.DetectPaper();
    m_copies->setFocus();
}

core::Status ToxaPrintDlg::runJob(const std::function<core::Status()> &job)
{
    TOxaStatusDlg status(this);
    status.setWindowTitle(windowTitle());
    return status.Execute([&](core::Progress &progress) {
        const StatusAttachment attached(m_report, progress);
        return job();
    });
}

void ToxaPrintDlg::showError(const core::Status &status)
{
    // Success and a user cancel show nothing. Other errors show the message, with the file on a
    // second line when the error names one.
    if (status || status.error().code == core::Error::Cancelled)
        return;
    const core::Error &error = status.error();
    warningBox(error.file.isEmpty() ? error.message : error.message + u'\n' + error.file, this);
}

void ToxaPrintDlg::closeWithOk()
{
    // The dialog is accepted first. The owner is then the parent's top-level window, or else the
    // last TFMain top-level window found, and it is raised only when visible.
    accept();
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) {
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows)
            if (qobject_cast<TFMain *>(w))
                owner = w;
    }
    if (owner && owner->isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
}

QString ToxaPrintDlg::startFolder(const QString &key)
{
    // A stored folder that is gone (a removed stick, a network drive) starts at home instead.
    const QString folder = settings().readString(printerSection, key);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void ToxaPrintDlg::Print(bool testPage)
{
    prepare();
    // Print can be called directly, so it checks again even though the button is disabled without
    // a printer.
    if (m_printers->currentIndex() < 0 || !m_device)
        return;
    std::unique_ptr<reports::PdfDevice> pdf;
    // For the PDF target the file is chosen before SaveSettings and PrepareOutput run. Cancelling
    // that choice returns with nothing saved or prepared.
    if (pdfTargetChosen()) {
        const QString file = choosePdfFile();
        if (file.isEmpty())
            return;
        pdf = std::make_unique<reports::PdfDevice>(file, m_device->paperCode());
    }
    // The order is SaveSettings, then PrepareOutput, then the copies and the job, as PrepareOutput
    // is declared to follow SaveSettings.
    SaveSettings();
    PrepareOutput(testPage ? reports::ReportMode::TestPage : reports::ReportMode::Printer);
    m_report.Copies = m_copies->value();
    m_report.TestPage = testPage;
    reports::ReportDevice &device = pdf ? *pdf : *m_device;
    const core::Status status = runJob([&] { return m_report.PrintJob(device, windowTitle()); });
    // TestPage is reset whatever the job's outcome, so later preview or HTML jobs do not see it.
    m_report.TestPage = false;
    showError(status);
    // A test page lets the user look at it and try again; a failure keeps the choices at hand.
    if (testPage || (!status && status.error().code != core::Error::Cancelled))
        return;
    closeWithOk();
}

void ToxaPrintDlg::Preview()
{
    prepare();
    // This check repeats the button conditions for direct calls.
    if (m_printers->currentIndex() < 0 || !m_report.Options().testFlag(TPrnDlgOption::pdCanPreview))
        return;
    SaveSettings();
    PrepareOutput(reports::ReportMode::Preview);
    const core::Status status = runJob([this] { return m_report.PreviewJob(); });
    // A cancelled preview also returns here; showError stays silent for it.
    if (!status) {
        showError(status);
        return;
    }
    bool print = false;
    {
        ToxaPreviewDlg preview(this);
        preview.setPrintEnabled(m_btnPrint->isEnabled());
        preview.Prepare(&m_report.Pages, windowTitle());
        // The Print button's state is checked again after the preview closes, so OK in the preview
        // prints only when printing is allowed.
        print = preview.exec() == QDialog::Accepted && m_btnPrint->isEnabled();
    }
    if (print)
        Print(false);
}

void ToxaPrintDlg::Html()
{
    prepare();
    const reports::TPrnDlgOptions options = m_report.Options();
    // With pdCanTestPage the HTML button prints a test page, which matches the label set in
    // showEvent.
    if (options.testFlag(TPrnDlgOption::pdCanTestPage)) {
        Print(true);
        return;
    }
    if (!options.testFlag(TPrnDlgOption::pdCanHTML))
        return;
    SaveSettings();
    PrepareOutput(reports::ReportMode::Html);
    // HtmlMultiFile may be set by PrepareOutput, which is why PrepareOutput runs before the target
    // is chosen.
    const QString target = m_report.HtmlMultiFile ? chooseHtmlFolder() : chooseHtmlFile();
    if (target.isEmpty())
        return;
    m_report.HtmlTarget = target;
    const core::Status status = runJob([this] { return m_report.HtmlJob(); });
    showError(status);
    if (!status && status.error().code != core::Error::Cancelled)
        return;
    closeWithOk();
}

QString ToxaPrintDlg::choosePdfFile()
{
    QFileDialog dialog(this, windowTitle() + QStringLiteral(" - ") + pdfTargetName(), startFolder(pdfDirKey),
                       QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("PdfSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Overwrite is confirmed below, on the name after withExtension: choosing "list" asks about
    // "list.pdf".
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = withExtension(dialog.selectedFiles().constFirst(), QStringLiteral("pdf"));
    // The folder is stored even when the user then declines to replace an existing file.
    settings().writeString(printerSection, pdfDirKey, withSeparator(QFileInfo(file).absolutePath()));
    if (QFileInfo::exists(file) && !yesNoQuestion(core::Format(GetText(core::text::FileExistsReplace), file), this))
        return QString();
    return file;
}

QString ToxaPrintDlg::chooseHtmlFile()
{
    QFileDialog dialog(this, GetText(core::text::SaveAsHtmlFile), startFolder(htmlDirKey),
                       FileEdit::qtFilter(GetText(core::text::HtmlFileFilter)));
    dialog.setObjectName(QStringLiteral("HtmlSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The overwrite question comes after the extension is settled, from the program itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = dialog.nameFilters();
    // When HtmlFileFilter yields more than one filter, the second is preselected.
    if (filters.size() > 1)
        dialog.selectNameFilter(filters.at(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    // The folder is taken from the chosen name before the extension is added; both share the same
    // folder.
    settings().writeString(printerSection, htmlDirKey, withSeparator(QFileInfo(chosen).absolutePath()));
    const QString file = withExtension(chosen, QStringLiteral("htm"));
    if (QFileInfo::exists(file) && !yesNoQuestion(core::Format(GetText(core::text::FileExistsReplace), file), this))
        return QString();
    return file;
}

QString ToxaPrintDlg::chooseHtmlFolder()
{
    QFileDialog dialog(this, GetText(core::text::SelectFolder), startFolder(htmlDirKey));
    dialog.setObjectName(QStringLiteral("HtmlFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // "/tmp/out//" cleans to "/tmp/out" and becomes "/tmp/out/". mkpath creates missing levels,
    // and the isDir check catches any failure to do so.
    const QString folder = withSeparator(QDir::cleanPath(dialog.selectedFiles().constFirst()));
    QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir()) {
        warningBox(GetText(core::text::OutputFolderCannotBeCreated), this);
        return QString();
    }
    // "*.htm" also meant "*.html" where these lists were first written; both would be replaced.
    const QStringList pages = QDir(folder).entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files);
    if (!pages.isEmpty() && !yesNoQuestion(GetText(core::text::FolderHoldsFiles), this))
        return QString();
    // Unlike the file choosers, the folder is stored only after it exists and any question about
    // existing pages was answered yes.
    settings().writeString(printerSection, htmlDirKey, folder);
    return folder;
}

} // namespace zirmel::ui
