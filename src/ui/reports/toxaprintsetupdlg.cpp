// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/toxaprintsetupdlg.h"

#include "core/language.h"
#include "core/textcodec.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "reports/documentchange.h"
#include "reports/toxadocument.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"
#include "ui/reports/toxanoteeditdlg.h"
#include "ui/reports/untranslated.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextOption>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

using core::GetText;
using reports::TDocumentOption;
using namespace reports::documentlimits;

// The item data under this role holds the raw entry "x;y;scale;alignment;file". The delegate draws
// from this role, not from the item's text.
constexpr int entryRole = Qt::UserRole + 1;

// One image entry on one line: position, scale, alignment and the file's name.
class ImageEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each row is a fixed 16 pixels high; only the width comes from the base delegate.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 16);
    }

    // The style draws the background and selection with the text cleared, then the fields are
    // drawn at fixed offsets of 2, 80, 120 and 190 pixels. Example: "5;10;100;2;/img/logo.png"
    // shows "5,10 mm", "100%", the Alignments text at index 3, and "logo.png".
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        const QStringList items = index.data(entryRole).toString().split(u';');
        auto item = [&items](int i) { return i < items.size() ? items.at(i) : QString(); };
        const QRect r = option.rect;
        painter->save();
        // The pen follows the selection state, so the text stays readable on the highlight.
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        auto at = [&](int x, const QString &text) {
            painter->drawText(QRect(r.left() + x, r.top(), r.width() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        };
        // An entry whose fifth field is empty shows only the NoImage text.
        if (item(4).isEmpty()) {
            at(2, GetText(core::text::NoImage));
        } else {
            at(2, item(0) + u',' + item(1) + QStringLiteral(" mm"));
            at(80, item(2) + u'%');
            at(120, GetText(core::text::Alignments, item(3).toInt() + 1));
            at(190, QFileInfo(item(4)).fileName());
        }
        painter->restore();
    }
};

QSpinBox *spin(QWidget *parent, const QString &name, int low, int high)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    return s;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

// An empty editor gives an empty list rather than one empty line; "a\nb" gives ["a", "b"].
QStringList linesOf(const QPlainTextEdit *edit)
{
    const QString text = edit->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace

ToxaPrintSetupDlg::ToxaPrintSetupDlg(QWidget *parent) : TOxaForm(parent)
{
    setWindowTitle(QStringLiteral("Druckoptionen"));
    auto *layout = new QVBoxLayout(this);

    auto *printerRow = new QHBoxLayout;
    m_printers = new Untranslated<QComboBox>(this);
    m_printers->setObjectName(QStringLiteral("CBPrinters"));
    m_setup = new QPushButton(QStringLiteral("Eigenschaften"), this);
    m_setup->setObjectName(QStringLiteral("btnSetup"));
    printerRow->addWidget(m_printers, 1);
    printerRow->addWidget(m_setup);
    layout->addLayout(printerRow);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PgcOptions"));
    layout->addWidget(m_pages, 1);

    // ---- margins and fonts
    m_marginsPage = new QWidget;
    m_marginsPage->setObjectName(QStringLiteral("TabMargins"));
    auto *marginsLayout = new QVBoxLayout(m_marginsPage);
    auto *marginGroup = new QGroupBox(QStringLiteral("Ränder (in mm):"), m_marginsPage);
    marginGroup->setObjectName(QStringLiteral("GrpMargins"));
    auto *marginForm = new QFormLayout(marginGroup);
    // The spin boxes show millimetres while the document stores tenths. ShowDocument divides by 10
    // and StoreDocument multiplies, so a stored 155 shows as 15 and is written back as 150.
    m_top = spin(marginGroup, QStringLiteral("edtTop"), 0, MaxMargin);
    m_bottom = spin(marginGroup, QStringLiteral("edtBottom"), 0, MaxMargin);
    m_left = spin(marginGroup, QStringLiteral("edtLeft"), 0, MaxMargin);
    m_right = spin(marginGroup, QStringLiteral("edtRight"), 0, MaxMargin);
    m_topLabel = label(marginGroup, QStringLiteral("lblTop"), QStringLiteral("Oben:"), m_top);
    m_bottomLabel = label(marginGroup, QStringLiteral("lblBottom"), QStringLiteral("Unten:"), m_bottom);
    m_leftLabel = label(marginGroup, QStringLiteral("lblLeft"), QStringLiteral("Links:"), m_left);
    m_rightLabel = label(marginGroup, QStringLiteral("lblRight"), QStringLiteral("Rechts:"), m_right);
    marginForm->addRow(m_topLabel, m_top);
    marginForm->addRow(m_bottomLabel, m_bottom);
    marginForm->addRow(m_leftLabel, m_left);
    marginForm->addRow(m_rightLabel, m_right);
    marginsLayout->addWidget(marginGroup);

    auto *fontForm = new QFormLayout;
    m_varFont = new Untranslated<QComboBox>(m_marginsPage);
    m_varFont->setObjectName(QStringLiteral("cbxVarFont"));
    m_fixFont = new Untranslated<QComboBox>(m_marginsPage);
    m_fixFont->setObjectName(QStringLiteral("cbxFixFont"));
    m_varFontLabel = label(m_marginsPage, QStringLiteral("lblVarFont"), QStringLiteral("Proportionalschrift:"), m_varFont);
    m_fixFontLabel = label(m_marginsPage, QStringLiteral("lblFixFont"), QStringLiteral("Feste Schrift:"), m_fixFont);
    fontForm->addRow(m_varFontLabel, m_varFont);
    fontForm->addRow(m_fixFontLabel, m_fixFont);
    marginsLayout->addLayout(fontForm);

    m_columnGroup = new QGroupBox(QStringLiteral("Spalten:"), m_marginsPage);
    m_columnGroup->setObjectName(QStringLiteral("GrpColumns"));
    auto *columnForm = new QFormLayout(m_columnGroup);
    m_colCount = spin(m_columnGroup, QStringLiteral("edtColCount"), 1, MaxColumns);
    m_colDist = spin(m_columnGroup, QStringLiteral("edtColDist"), 0, MaxGap);
    m_colCountLabel = label(m_columnGroup, QStringLiteral("lblColCount"), QStringLiteral("Anzahl:"), m_colCount);
    m_colDistLabel = label(m_columnGroup, QStringLiteral("lblColDist"), QStringLiteral("Abstand (mm):"), m_colDist);
    m_headPerCol = new QCheckBox(QStringLiteral("Kopf- und Fuss- zeilen pro Spalte"), m_columnGroup);
    m_headPerCol->setObjectName(QStringLiteral("chkHeadPerCol"));
    columnForm->addRow(m_colCountLabel, m_colCount);
    columnForm->addRow(m_colDistLabel, m_colDist);
    columnForm->addRow(m_headPerCol);
    marginsLayout->addWidget(m_columnGroup);

    m_addressGroup = new QGroupBox(QStringLiteral("Position Adresse (in mm):"), m_marginsPage);
    m_addressGroup->setObjectName(QStringLiteral("GrpAddress"));
    auto *addressForm = new QFormLayout(m_addressGroup);
    m_adrTop = spin(m_addressGroup, QStringLiteral("EAdrPosTop"), 0, MaxAddressPosition);
    m_adrLeft = spin(m_addressGroup, QStringLiteral("EAdrPosLeft"), 0, MaxAddressPosition);
    addressForm->addRow(label(m_addressGroup, QStringLiteral("lblAdrTop"), QStringLiteral("Oben:"), m_adrTop), m_adrTop);
    addressForm->addRow(label(m_addressGroup, QStringLiteral("lblAdrLeft"), QStringLiteral("Links:"), m_adrLeft), m_adrLeft);
    marginsLayout->addWidget(m_addressGroup);

    m_orientation = new RadioGroup(QStringLiteral("Ausrichtung"), m_marginsPage);
    m_orientation->setObjectName(QStringLiteral("RgrOrientation"));
    m_orientation->setItems({QStringLiteral("Hochformat"), QStringLiteral("Querformat")});
    marginsLayout->addWidget(m_orientation);
    m_info = new Untranslated<QLabel>(m_marginsPage);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    marginsLayout->addWidget(m_info);
    marginsLayout->addStretch();
    m_pages->addTab(m_marginsPage, QStringLiteral("Ränder/Schriftart"));

    // ---- foot lines
    m_footPage = new QWidget;
    m_footPage->setObjectName(QStringLiteral("TabFoot"));
    auto *footLayout = new QVBoxLayout(m_footPage);
    auto *footForm = new QFormLayout;
    m_footPercent = spin(m_footPage, QStringLiteral("EFootPFontsize"), MinFooterPercent, MaxFooterPercent);
    footForm->addRow(label(m_footPage, QStringLiteral("lblFootSize"), QStringLiteral("Schriftgrösse (%):"), m_footPercent),
                     m_footPercent);
    footLayout->addLayout(footForm);
    auto *footRow = new QHBoxLayout;
    // The three foot editors align left, centre and right without wrapping. The installed filter
    // stores the document when one of them loses focus.
    const char *const footNames[] = {"edtLeftFoot", "edtZentFoot", "edtRightFoot"};
    const Qt::Alignment footAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        m_foot[i] = new QPlainTextEdit(m_footPage);
        m_foot[i]->setObjectName(QString::fromLatin1(footNames[i]));
        m_foot[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        QTextOption option = m_foot[i]->document()->defaultTextOption();
        option.setAlignment(footAlign[i]);
        m_foot[i]->document()->setDefaultTextOption(option);
        m_foot[i]->installEventFilter(this);
        footRow->addWidget(m_foot[i]);
    }
    footLayout->addLayout(footRow, 1);
    m_pages->addTab(m_footPage, QStringLiteral("Fusszeilen"));

    // ---- images
    m_imagesPage = new QWidget;
    m_imagesPage->setObjectName(QStringLiteral("TabImages"));
    auto *imagesLayout = new QVBoxLayout(m_imagesPage);
    m_images = new Untranslated<QListWidget>(m_imagesPage);
    m_images->setObjectName(QStringLiteral("lbxImages"));
    m_images->setItemDelegate(new ImageEntryDelegate(m_images));
    imagesLayout->addWidget(m_images, 1);
    auto *imageForm = new QFormLayout;
    // Image positions range from 0 to 2000 mm and the scale from 1 to 10000 percent.
    // RunImageEditor writes these into the selected entry.
    m_imgX = spin(m_imagesPage, QStringLiteral("edtXPos"), 0, 2000);
    m_imgY = spin(m_imagesPage, QStringLiteral("edtYPos"), 0, 2000);
    m_imgScale = spin(m_imagesPage, QStringLiteral("edtScale"), 1, 10000);
    m_imgAlign = new RadioGroup(QStringLiteral("Ausrichtung"), m_imagesPage);
    m_imgAlign->setObjectName(QStringLiteral("rgrAlignment"));
    m_imgAlign->setItems({QStringLiteral("links"), QStringLiteral("rechts"), QStringLiteral("zentriert")});
    m_imgFile = new FileEdit(FileEdit::OpenFile, m_imagesPage);
    m_imgFile->setObjectName(QStringLiteral("edtImgFile"));
    imageForm->addRow(label(m_imagesPage, QStringLiteral("lblXPos"), QStringLiteral("Links (mm):"), m_imgX), m_imgX);
    imageForm->addRow(label(m_imagesPage, QStringLiteral("lblYPos"), QStringLiteral("Oben (mm):"), m_imgY), m_imgY);
    imageForm->addRow(label(m_imagesPage, QStringLiteral("lblScale"), QStringLiteral("Grösse (%):"), m_imgScale), m_imgScale);
    imageForm->addRow(m_imgAlign);
    imageForm->addRow(label(m_imagesPage, QStringLiteral("lblImgFile"), QStringLiteral("Datei:"), m_imgFile), m_imgFile);
    imagesLayout->addLayout(imageForm);
    auto *imageButtons = new QHBoxLayout;
    auto *newImage = new QPushButton(QStringLiteral("Neu"), m_imagesPage);
    newImage->setObjectName(QStringLiteral("btnNewImage"));
    auto *deleteImage = new QPushButton(QStringLiteral("Löschen"), m_imagesPage);
    deleteImage->setObjectName(QStringLiteral("btnDeleteImage"));
    imageButtons->addWidget(newImage);
    imageButtons->addWidget(deleteImage);
    imageButtons->addStretch();
    imagesLayout->addLayout(imageButtons);
    m_pages->addTab(m_imagesPage, QStringLiteral("Grafiken"));

    // ---- miscellaneous
    auto *miscPage = new QWidget;
    miscPage->setObjectName(QStringLiteral("TabMisc"));
    auto *miscLayout = new QVBoxLayout(miscPage);
    auto *templateRow = new QHBoxLayout;
    m_htmlFile = new FileEdit(FileEdit::OpenFile, miscPage);
    m_htmlFile->setObjectName(QStringLiteral("edtHtmlFile"));
    m_htmlFileLabel = label(miscPage, QStringLiteral("lblHtmlFile"), QStringLiteral("HTML-Vorlage:"), m_htmlFile);
    m_editTemplate = new QPushButton(QStringLiteral("..."), miscPage);
    m_editTemplate->setObjectName(QStringLiteral("btnEditTemplate"));
    m_editTemplate->setToolTip(QStringLiteral(".HTT Template Datei bearbeiten."));
    templateRow->addWidget(m_htmlFileLabel);
    templateRow->addWidget(m_htmlFile, 1);
    templateRow->addWidget(m_editTemplate);
    miscLayout->addLayout(templateRow);
    auto *widthRow = new QHBoxLayout;
    m_htmlWidth = spin(miscPage, QStringLiteral("edtHtmlWidth"), MinHtmlWidth, MaxHtmlWidth);
    m_htmlWidthLabel = label(miscPage, QStringLiteral("lblHtmlWidth"), QStringLiteral("HTML-Tabellenbreite:"), m_htmlWidth);
    widthRow->addWidget(m_htmlWidthLabel);
    widthRow->addWidget(m_htmlWidth);
    widthRow->addStretch();
    miscLayout->addLayout(widthRow);
    auto *widthNote = new QLabel(QStringLiteral("(Breite -1: Die HTML-Tabelle wird mit Spaltenbreiten in %-Werten erstellt.)"), miscPage);
    widthNote->setObjectName(QStringLiteral("lblHtmlWidthNote"));
    miscLayout->addWidget(widthNote);
    miscLayout->addStretch();
    m_pages->addTab(miscPage, QStringLiteral("Verschiedenes"));

    // ---- buttons
    auto *buttons = new QHBoxLayout;
    m_standard = new QPushButton(QStringLiteral("Standard"), this);
    m_standard->setObjectName(QStringLiteral("btnStandard"));
    // The Standard button opens this menu 25 pixels below its top-left corner. Each action applies
    // a document preset through ApplyPreset.
    auto *presets = new QMenu(m_standard);
    presets->setObjectName(QStringLiteral("PmPresets"));
    QAction *preset0 = presets->addAction(QStringLiteral("1 Spalte, Hochformat"));
    preset0->setObjectName(QStringLiteral("MiPreset0"));
    QAction *preset1 = presets->addAction(QStringLiteral("2 Spalten, Querformat"));
    preset1->setObjectName(QStringLiteral("MiPreset1"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_standard);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    m_imgFile->setFilter(GetText(core::text::ImageFileFilter));
    m_htmlFile->setFilter(GetText(core::text::HtmlTemplateFilter));

    // Leaving a field of the page stores the document, so that the format line is current.
    for (QSpinBox *s : {m_top, m_bottom, m_left, m_right, m_colDist, m_colCount, m_adrTop, m_adrLeft})
        connect(s, &QSpinBox::editingFinished, this, &ToxaPrintSetupDlg::StoreDocument);
    // A change of the column count updates the dependent controls at once, not only when the field
    // is left.
    connect(m_colCount, &QSpinBox::valueChanged, this, &ToxaPrintSetupDlg::UpdateColumnControls);
    // While m_busy is set, ShowDocument is filling the controls, and storing then would write
    // half-filled values back.
    connect(m_orientation, &RadioGroup::itemIndexChanged, this, [this] {
        if (!m_busy)
            StoreDocument();
    });
    // Both signals lead to RunImageEditor, which first saves the fields into the previously shown
    // entry and then loads the current one.
    connect(m_images, &QListWidget::itemClicked, this, &ToxaPrintSetupDlg::RunImageEditor);
    connect(m_images, &QListWidget::currentRowChanged, this, &ToxaPrintSetupDlg::RunImageEditor);
    for (QSpinBox *s : {m_imgX, m_imgY, m_imgScale})
        connect(s, &QSpinBox::editingFinished, this, &ToxaPrintSetupDlg::RunImageEditor);
    connect(m_imgFile->lineEdit(), &QLineEdit::editingFinished, this, &ToxaPrintSetupDlg::RunImageEditor);
    connect(m_imgAlign, &RadioGroup::itemIndexChanged, this, &ToxaPrintSetupDlg::RunImageEditor);
    connect(newImage, &QPushButton::clicked, this, &ToxaPrintSetupDlg::NewImage);
    connect(deleteImage, &QPushButton::clicked, this, &ToxaPrintSetupDlg::DeleteImage);
    connect(m_pages, &QTabWidget::currentChanged, this, &ToxaPrintSetupDlg::pageChanged);
    connect(m_editTemplate, &QPushButton::clicked, this, &ToxaPrintSetupDlg::EditTemplate);
    connect(m_standard, &QPushButton::clicked, this, [this, presets] {
        presets->popup(m_standard->mapToGlobal(QPoint(0, 25)));
    });
    connect(preset0, &QAction::triggered, this, [this] { ApplyPreset(0); });
    connect(preset1, &QAction::triggered, this, [this] { ApplyPreset(1); });
    // activated fires only on a user choice, not on SetPrinters. The print dialog switches the
    // device first, the document is stored, and the fonts are refilled from the stored names.
    connect(m_printers, &QComboBox::activated, this, [this] {
        emit printerChosen(m_printers->currentText());
        StoreDocument();
        fillFonts();
    });
    // The fields are stored before the properties dialog opens, and the paper is detected again
    // afterwards because the page setup may have changed it.
    connect(m_setup, &QPushButton::clicked, this, [this] {
        StoreDocument();
        emit printerProperties();
        if (m_document)
            m_document->DetectPaper();
        m_printers->setFocus();
    });
    // Storing before accept catches the field still being edited, whose editingFinished may not
    // have fired yet.
    connect(ok, &QPushButton::clicked, this, [this] {
        StoreDocument();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_pages->setCurrentIndex(0);
    m_lineCount = new Untranslated<QLabel>(this);
    m_lineCount->setObjectName(QStringLiteral("lblLineCount"));
    // The line count label sits right after the Standard button and is shown only on the foot
    // page, by pageChanged.
    buttons->insertWidget(1, m_lineCount);
    m_lineCount->hide();
}

QSpinBox *ToxaPrintSetupDlg::field(const QString &name) const
{
    // This looks up a spin box by object name among all descendants, and gives null when there is
    // none.
    return findChild<QSpinBox *>(name);
}

void ToxaPrintSetupDlg::SetPrinters(const QStringList &names, const QString &current)
{
    m_printers->clear();
    m_printers->addItems(names);
    // An unknown current name gives indexOf -1, which qMax turns into the first entry.
    m_printers->setCurrentIndex(qMax(0, int(names.indexOf(current))));
}

void ToxaPrintSetupDlg::SetDocument(reports::TOxaDocument *document, bool htmlAllowed)
{
    m_document = document;
    m_htmlAllowed = htmlAllowed;
    // applyLocks, run from ShowDocument, sets the width field and its label again, combining this
    // with the orientation lock.
    for (QWidget *w : std::initializer_list<QWidget *>{m_htmlFile, m_htmlFileLabel, m_editTemplate, m_htmlWidth, m_htmlWidthLabel})
        w->setEnabled(htmlAllowed);
    ShowDocument();
}

void ToxaPrintSetupDlg::fillFonts()
{
    // The fixed font box lists only fixed-pitch families, while the proportional box lists all of
    // them.
    auto fill = [](QComboBox *box, bool fixedOnly, const QString &current) {
        box->clear();
        QStringList names;
        for (const QString &family : QFontDatabase::families())
            if (!fixedOnly || QFontDatabase::isFixedPitch(family))
                names << family;
        // The stored font stays choosable even where it is drawn with a stand-in.
        if (!current.isEmpty() && !names.contains(current))
            names.prepend(current);
        box->addItems(names);
        // A current name missing from the list was prepended, so it ends at index 0; an empty
        // current name selects the first family.
        box->setCurrentIndex(qMax(0, int(names.indexOf(current))));
    };
    fill(m_varFont, false, m_document ? m_document->VarFont : QString());
    fill(m_fixFont, true, m_document ? m_document->FixFont : QString());
}

void ToxaPrintSetupDlg::ShowDocument()
{
    if (!m_document)
        return;
    reports::TOxaDocument &d = *m_document;
    // m_busy keeps the signals fired while the controls are filled (orientation, image rows) from
    // storing or editing entries.
    m_busy = true;
    fillFonts();
    m_top->setValue(d.MarginTop / 10);
    m_bottom->setValue(d.MarginBottom / 10);
    m_left->setValue(d.MarginLeft / 10);
    m_right->setValue(d.MarginRight / 10);
    m_colDist->setValue(d.ColumnGap / 10);
    m_colCount->setValue(d.ColumnCount);
    m_adrTop->setValue(d.AddressTop / 10);
    m_adrLeft->setValue(d.AddressLeft / 10);
    m_headPerCol->setChecked(d.HeadOnColumn);
    m_orientation->setItemIndex(d.Landscape ? 1 : 0);
    m_footPercent->setValue(d.FooterFontPercent);
    m_foot[0]->setPlainText(d.FootLeft.join(u'\n'));
    m_foot[1]->setPlainText(d.FootCenter.join(u'\n'));
    m_foot[2]->setPlainText(d.FootRight.join(u'\n'));
    m_htmlFile->setText(d.HtmlTemplate);
    m_htmlWidth->setValue(d.HTMLWidth);
    m_images->clear();
    for (const QString &entry : std::as_const(d.Images)) {
        // section(u';', 4) returns everything from the fifth field on, so entries without a file
        // are not listed.
        if (entry.section(u';', 4).trimmed().isEmpty())
            continue;
        auto *item = new QListWidgetItem(entry, m_images);
        item->setData(entryRole, entry);
    }
    // With -1, the next RunImageEditor writes no field values into any entry before loading the
    // current row.
    m_imageIndex = -1;
    m_busy = false;
    // applyLocks runs after m_busy is cleared; it may force the column count to 1, which updates
    // the column controls.
    applyLocks();
    UpdateColumnControls();
    UpdateFootLineCount();
    m_info->setText(d.FormatDescription());
}

void ToxaPrintSetupDlg::applyLocks()
{
    // m_document is dereferenced without a check; ShowDocument is the only caller, and it has
    // already checked it.
    const reports::TDocumentOptions o = m_document->Options();
    const bool margins = o.testFlag(TDocumentOption::doCanSetMargins);
    // The top margin stays editable when only the top offset may be set.
    m_top->setEnabled(margins || o.testFlag(TDocumentOption::doCanSetTopOfs));
    m_topLabel->setEnabled(m_top->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{m_bottom, m_left, m_right, m_bottomLabel, m_leftLabel, m_rightLabel})
        w->setEnabled(margins);
    const bool fonts = !o.testFlag(TDocumentOption::doNoFontChange);
    for (QWidget *w : std::initializer_list<QWidget *>{m_varFont, m_fixFont, m_varFontLabel, m_fixFontLabel})
        w->setEnabled(fonts);
    // A document with address positions shows the address group instead of the columns and
    // orientation.
    const bool letter = o.testFlag(TDocumentOption::doCanSetAddressPos);
    m_addressGroup->setVisible(letter);
    m_columnGroup->setVisible(!letter);
    m_orientation->setVisible(!letter);
    const bool multiCol = o.testFlag(TDocumentOption::doMultiCol);
    m_columnGroup->setEnabled(true);
    // Without doMultiCol the count is forced to 1 and made read-only. The next StoreDocument
    // writes the 1 into the document.
    if (!multiCol)
        m_colCount->setValue(1);
    m_colCount->setReadOnly(!multiCol);
    m_colCountLabel->setEnabled(multiCol);
    m_orientation->setEnabled(o.testFlag(TDocumentOption::doChgOrientation));
    const bool width = m_orientation->isEnabled() && m_htmlAllowed;
    m_htmlWidth->setEnabled(width);
    m_htmlWidthLabel->setEnabled(width);
    // The foot lines tab is hidden unless margins can be set.
    m_pages->setTabVisible(m_pages->indexOf(m_footPage), margins);
}

void ToxaPrintSetupDlg::UpdateColumnControls()
{
    // Example: with doMultiCol and a count of 2, the gap, its label and head per column are
    // enabled; with a count of 1 they are disabled. The gap also needs the left margin to be
    // enabled.
    m_colDistLabel->setEnabled(m_colCount->value() > 1 && m_colCountLabel->isEnabled());
    m_colDist->setEnabled(m_colDistLabel->isEnabled() && m_left->isEnabled());
    m_headPerCol->setEnabled(m_colDistLabel->isEnabled());
}

void ToxaPrintSetupDlg::UpdateFootLineCount()
{
    if (!m_document)
        return;
    // The count comes from the document, so callers store the foot editors first to make it
    // current.
    const int n = m_document->FooterLineCount();
    m_lineCount->setText(n > 0 ? core::Format(GetText(core::text::FooterLines), n) : GetText(core::text::NoFooterLines));
}

void ToxaPrintSetupDlg::StoreDocument()
{
    // Calls made while controls are being filled or entries rearranged are ignored.
    if (!m_document || m_busy)
        return;
    reports::TOxaDocument &d = *m_document;
    // The paper is detected from the current printer before the field values are written.
    d.DetectPaper();
    d.MarginTop = m_top->value() * 10;
    d.MarginBottom = m_bottom->value() * 10;
    d.MarginLeft = m_left->value() * 10;
    d.MarginRight = m_right->value() * 10;
    d.ColumnGap = m_colDist->value() * 10;
    d.ColumnCount = m_colCount->value();
    d.AddressTop = m_adrTop->value() * 10;
    d.AddressLeft = m_adrLeft->value() * 10;
    d.HtmlTemplate = m_htmlFile->text().trimmed();
    d.HTMLWidth = m_htmlWidth->value();
    d.HeadOnColumn = m_headPerCol->isChecked();
    d.Landscape = m_orientation->itemIndex() != 0 ? 1 : 0;
    d.FooterFontPercent = m_footPercent->value();
    d.FootLeft = linesOf(m_foot[0]);
    d.FootCenter = linesOf(m_foot[1]);
    d.FootRight = linesOf(m_foot[2]);

    // RunImageEditor saves the shown fields into their entry first, so the list collected below
    // holds the last edits.
    RunImageEditor();
    // m_busy blocks the RunImageEditor call that currentRowChanged would make while entries are
    // removed.
    m_busy = true;
    const int selected = m_images->currentRow();
    // The loop runs backwards, so takeItem does not shift rows still to be checked. Entries
    // without a file are dropped.
    for (int i = m_images->count() - 1; i >= 0; --i)
        if (m_images->item(i)->data(entryRole).toString().section(u';', 4).trimmed().isEmpty())
            delete m_images->takeItem(i);
    // Example: with three entries, row 2 selected and one removed, keep is min(2, 1) = 1. When all
    // entries go, keep is -1 and nothing is selected.
    const int keep = qMin(selected, m_images->count() - 1);
    m_images->setCurrentRow(keep);
    m_imageIndex = qMin(m_imageIndex, m_images->count() - 1);
    QStringList images;
    for (int i = 0; i < m_images->count(); ++i)
        images << m_images->item(i)->data(entryRole).toString();
    d.Images = images;
    m_busy = false;

    // An empty font box leaves the document's font unchanged.
    if (!m_varFont->currentText().isEmpty())
        d.VarFont = m_varFont->currentText();
    if (!m_fixFont->currentText().isEmpty())
        d.FixFont = m_fixFont->currentText();
    m_info->setText(d.FormatDescription());
}

bool ToxaPrintSetupDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a foot field stores the lines and counts them.
    if (event->type() == QEvent::FocusOut)
        for (QPlainTextEdit *e : m_foot)
            if (watched == e) {
                StoreDocument();
                UpdateFootLineCount();
            }
    return TOxaForm::eventFilter(watched, event);
}

void ToxaPrintSetupDlg::ApplyPreset(int index)
{
    if (!m_document)
        return;
    // The preset changes the document itself, and ShowDocument then refills every control from it.
    m_document->ApplyPreset(index);
    ShowDocument();
    m_printers->setFocus();
}

void ToxaPrintSetupDlg::RunImageEditor()
{
    // setItemIndex below emits itemIndexChanged, which is connected back here; the flag stops that
    // recursion.
    if (m_busy)
        return;
    m_busy = true;
    // The old entry at m_imageIndex is saved before the current row is loaded. Without this order,
    // edits would be lost or written into the wrong entry.
    if (m_imageIndex >= 0 && m_imageIndex < m_images->count()) {
        const int scroll = m_images->verticalScrollBar()->value();
        // Example: x 5, y 10, scale 100, alignment 2 and file "/a.png" give "5;10;100;2;/a.png".
        // When no alignment is chosen, the index -1 is stored as 0.
        const QString entry = QStringLiteral("%1;%2;%3;%4;%5")
                                  .arg(m_imgX->value())
                                  .arg(m_imgY->value())
                                  .arg(m_imgScale->value())
                                  .arg(qMax(0, m_imgAlign->itemIndex()))
                                  .arg(m_imgFile->text().trimmed());
        QListWidgetItem *item = m_images->item(m_imageIndex);
        item->setData(entryRole, entry);
        item->setText(entry);
        // The scroll position is restored, capped at count - 1.
        m_images->verticalScrollBar()->setValue(qMin(scroll, m_images->count() - 1));
    }
    m_imageIndex = m_images->currentRow();
    if (m_imageIndex >= 0) {
        const QStringList items = m_images->item(m_imageIndex)->data(entryRole).toString().split(u';');
        auto item = [&items](int i) { return i < items.size() ? items.at(i).trimmed() : QString(); };
        // A new empty entry splits to [""], which gives x and y 5, scale 100 (also when the scale
        // is 0), alignment clamped to 0 to 2, and no file.
        m_imgX->setValue(item(0).isEmpty() ? 5 : item(0).toInt());
        m_imgY->setValue(item(1).isEmpty() ? 5 : item(1).toInt());
        m_imgScale->setValue(item(2).toInt() == 0 ? 100 : item(2).toInt());
        m_imgAlign->setItemIndex(qBound(0, item(3).toInt(), 2));
        // The file joins all fields from the fifth on, so a path containing ';' is kept whole.
        m_imgFile->setText(items.size() > 4 ? items.mid(4).join(u';').trimmed() : QString());
    }
    m_busy = false;
}

void ToxaPrintSetupDlg::NewImage()
{
    auto *item = new QListWidgetItem(QString(), m_images);
    item->setData(entryRole, QString());
    // setCurrentItem emits currentRowChanged, whose RunImageEditor call saves the old entry and
    // loads defaults. The explicit call then writes those defaults, such as "5;5;100;0;", into the
    // new entry.
    m_images->setCurrentItem(item);
    RunImageEditor();
    if (m_pages->currentWidget() == m_imagesPage)
        m_imgFile->setFocus();
}

void ToxaPrintSetupDlg::DeleteImage()
{
    // m_busy and the index of -1 keep the deleted entry's fields from being written into the row
    // that becomes current.
    m_busy = true;
    if (m_pages->currentWidget() == m_imagesPage)
        m_images->setFocus();
    m_imageIndex = -1;
    const int selected = m_images->currentRow();
    if (selected >= 0)
        delete m_images->takeItem(selected);
    // The same position stays selected, or the new last row; an empty list gives -1.
    m_images->setCurrentRow(qMin(selected, m_images->count() - 1));
    m_busy = false;
    // An empty list gets a fresh entry at once, so the editor fields always have an entry to edit.
    if (m_images->count() == 0) {
        NewImage();
        return;
    }
    RunImageEditor();
}

void ToxaPrintSetupDlg::pageChanged(int index)
{
    QWidget *page = m_pages->widget(index);
    // The line count is shown only on the foot page, and the presets are enabled only on the
    // margins page.
    m_lineCount->setVisible(page == m_footPage);
    m_standard->setEnabled(page == m_marginsPage);
    if (page == m_marginsPage) {
        if (m_top->isEnabled())
            m_top->setFocus();
        else if (m_varFont->isEnabled())
            m_varFont->setFocus();
    } else if (page == m_footPage) {
        // The document is stored before counting, so the count matches the current fields.
        StoreDocument();
        UpdateFootLineCount();
        for (QPlainTextEdit *e : m_foot)
            e->moveCursor(QTextCursor::Start);
        m_foot[0]->setFocus();
    } else if (page == m_imagesPage) {
        m_images->setFocus();
        if (m_images->count() == 0) {
            NewImage();
        } else {
            // setCurrentRow emits no signal when row 0 is already current, so RunImageEditor is
            // called directly to load it.
            m_images->setCurrentRow(0);
            RunImageEditor();
        }
    }
}

void ToxaPrintSetupDlg::EditTemplate()
{
    const QString file = m_htmlFile->text().trimmed();
    if (file.isEmpty())
        return;
    const bool exists = QFileInfo::exists(file);
    // A missing file is created only after the user agrees; an empty template name does nothing.
    if (!exists && !yesNoQuestion(GetText(core::text::FileDoesNotExistCreate), this))
        return;
    QString text;
    if (exists) {
        QFile in(file);
        // When opening fails, the text stays empty and the editor starts blank.
        if (in.open(QIODevice::ReadOnly))
            text = core::decodeUtf8OrWindows1252(in.readAll());
    }
    // lastFontFixed returns a reference, so the font choice made in the editor carries over to the
    // next call.
    bool fixed = ToxaNoteEditDlg::lastFontFixed();
    ToxaNoteEditDlg::EditNote(80, 15, fixed, text, file, this);
    ToxaNoteEditDlg::lastFontFixed() = fixed;
    // The template is replaced whole or not at all.
    QString content = text;
    // CRLF is first collapsed to LF, so the second replace does not double the CR; "a\r\nb\nc"
    // becomes "a\r\nb\r\nc".
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.replace(u'\n', QStringLiteral("\r\n"));
    QSaveFile out(file);
    // A failure to open, write or commit gives one warning; the text is written as UTF-8.
    if (!out.open(QIODevice::WriteOnly) || out.write(content.toUtf8()) < 0 || !out.commit())
        warningBox(GetText(core::text::ErrorWritingFile), this);
}

} // namespace zirmel::ui
