// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QList>
#include <QPicture>
#include <QSize>

class QLabel;
class QScrollArea;
class QToolButton;

namespace zirmel::ui {

class PreviewPageView;

// Shows the sheets a preview run recorded, one at a time, zoomed, and lets the user start
// printing from there (the dialog then closes with OK; "Abbrechen" and Esc close with Cancel).
// The zoom of the last preview is kept as PreviewProzent (section Printer) in percent of the
// recorded size.
class ToxaPreviewDlg : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "ToxaPreviewDlg")
public:
    explicit ToxaPreviewDlg(QWidget *parent = nullptr);
    // Stores the zoom.
    ~ToxaPreviewDlg() override;

    // What the print dialog does before showing the window: translate it and restore its
    // placement, take the pages, add ownerCaption to the caption, and open at the stored zoom when
    // the placement was stored, else fitted to the screen.
    void Prepare(const QList<QPicture> *pages, const QString &ownerCaption);

    // The pages stay with the report; the window only reads them.
    void SetPages(const QList<QPicture> *pages);
    // Nothing for the page already shown or an index out of range.
    void ShowPage(int n);
    // Pixels of the displayed page image; the percent label and the buttons follow.
    void SetImageSize(int width, int height);
    void ZoomIn();
    void ZoomOut();
    void Zoom100();
    void ZoomPageWidth();
    void FitWholePage();
    // The zoom of PreviewProzent (100 when missing, 0 or negative).
    void RestoreZoom();

    void setPrintEnabled(bool enabled);

    int shownPage() const { return m_shown; }
    int pageCount() const { return m_pages ? int(m_pages->size()) : 0; }
    QSize naturalSize() const { return m_natural; }
    QSize imageSize() const { return m_size; }
    // The zoom in percent of the recorded size; 0 before a size was set.
    int zoomPercent() const;

    QLabel *pageLabel() const { return m_pageLabel; }
    QLabel *percentLabel() const { return m_percentLabel; }
    QWidget *pageView() const;

    static int MulDiv(int a, int b, int c);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void updateButtons();
    QToolButton *addButton(const QString &name, const QString &text, const QString &hint);

    const QList<QPicture> *m_pages = nullptr;
    int m_shown = -1;
    QSize m_natural;
    QSize m_size;
    QScrollArea *m_scroll;
    QWidget *m_canvas;
    PreviewPageView *m_view;
    QWidget *m_bar;
    QToolButton *m_print;
    QToolButton *m_first;
    QToolButton *m_prior;
    QToolButton *m_next;
    QToolButton *m_last;
    QToolButton *m_zoomIn;
    QToolButton *m_zoomOut;
    QToolButton *m_zoom100;
    QToolButton *m_zoomWidth;
    QToolButton *m_zoomPage;
    QToolButton *m_cancel;
    QLabel *m_pageLabel;
    QLabel *m_percentLabel;
};

} // namespace zirmel::ui
