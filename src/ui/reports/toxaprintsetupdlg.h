// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QStringList>

class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zirmel::reports {
class TOxaDocument;
}

namespace zirmel::ui {

class FileEdit;
class RadioGroup;

// The print options of a list: margins, fonts, page columns, orientation, a letter's address
// position, foot lines, pictures on every sheet, the HTML template and table width. Every value
// is a field of the list's document, changed at once as the user leaves a field (the caller
// reloads the document after Cancel). Lengths are shown in whole millimetres.
class ToxaPrintSetupDlg : public TOxaForm
{
    Q_OBJECT
public:
    explicit ToxaPrintSetupDlg(QWidget *parent = nullptr);

    // The printers of the print dialog and the chosen one.
    void SetPrinters(const QStringList &names, const QString &current);
    // The document to edit (it stays the caller's) and whether the list offers HTML output.
    void SetDocument(reports::TOxaDocument *document, bool htmlAllowed);
    // Document to controls, with the document's locks.
    void ShowDocument();
    // Controls to document.
    void StoreDocument();
    // Preset 0 (one column, portrait) or 1 (two columns, landscape) of the document.
    void ApplyPreset(int index);
    // Edits the template file in the note editor; asks G/90 before making a new one and reports
    // a failed write with G/41, leaving the file as it was.
    void EditTemplate();
    // The image editor: writes the fields back into the entry being edited, then loads the
    // selected entry into them.
    void RunImageEditor();
    void NewImage();
    void DeleteImage();
    // The foot line count (G/63) or G/62.
    void UpdateFootLineCount();
    void UpdateColumnControls();

    QTabWidget *pages() const { return m_pages; }
    QComboBox *printers() const { return m_printers; }
    QSpinBox *field(const QString &name) const;
    QCheckBox *headPerColumn() const { return m_headPerCol; }
    RadioGroup *orientation() const { return m_orientation; }
    QComboBox *varFont() const { return m_varFont; }
    QComboBox *fixFont() const { return m_fixFont; }
    QGroupBox *addressGroup() const { return m_addressGroup; }
    QGroupBox *columnGroup() const { return m_columnGroup; }
    QPlainTextEdit *footEdit(int index) const { return m_foot[index]; }
    QLabel *lineCountLabel() const { return m_lineCount; }
    QLabel *infoLabel() const { return m_info; }
    QListWidget *images() const { return m_images; }
    RadioGroup *imageAlignment() const { return m_imgAlign; }
    FileEdit *imageFile() const { return m_imgFile; }
    FileEdit *templateFile() const { return m_htmlFile; }
    QPushButton *editTemplateButton() const { return m_editTemplate; }
    int imageIndex() const { return m_imageIndex; }

signals:
    // The user chose another printer here; the print dialog takes it (and its paper).
    void printerChosen(const QString &name);
    // "Eigenschaften": the print dialog opens the printer's setup.
    void printerProperties();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLocks();
    void pageChanged(int index);
    void fillFonts();

    reports::TOxaDocument *m_document = nullptr;
    bool m_htmlAllowed = true;
    int m_imageIndex = -1;
    bool m_busy = false;

    QComboBox *m_printers;
    QPushButton *m_setup;
    QTabWidget *m_pages;
    QWidget *m_marginsPage;
    QWidget *m_footPage;
    QWidget *m_imagesPage;
    QSpinBox *m_top, *m_bottom, *m_left, *m_right;
    QLabel *m_topLabel, *m_bottomLabel, *m_leftLabel, *m_rightLabel;
    QComboBox *m_varFont, *m_fixFont;
    QLabel *m_varFontLabel, *m_fixFontLabel;
    QGroupBox *m_columnGroup;
    QSpinBox *m_colCount, *m_colDist;
    QLabel *m_colCountLabel, *m_colDistLabel;
    QCheckBox *m_headPerCol;
    QGroupBox *m_addressGroup;
    QSpinBox *m_adrTop, *m_adrLeft;
    RadioGroup *m_orientation;
    QLabel *m_info;
    QSpinBox *m_footPercent;
    QPlainTextEdit *m_foot[3];
    QLabel *m_lineCount;
    QListWidget *m_images;
    QSpinBox *m_imgX, *m_imgY, *m_imgScale;
    RadioGroup *m_imgAlign;
    FileEdit *m_imgFile;
    FileEdit *m_htmlFile;
    QLabel *m_htmlFileLabel;
    QPushButton *m_editTemplate;
    QSpinBox *m_htmlWidth;
    QLabel *m_htmlWidthLabel;
    QPushButton *m_standard;
};

} // namespace zirmel::ui
