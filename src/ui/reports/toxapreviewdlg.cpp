// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/toxapreviewdlg.h"

#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "core/textids.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

// Key under which the destructor stores the zoom as a percentage of the natural page width;
// RestoreZoom reads it back.
const QString printerSection = QStringLiteral("Printer");
const QString zoomKey = QStringLiteral("PreviewProzent");

// Beyond this size a page image is not enlarged any further.
constexpr int maxImageSide = 23000;
// The page image stands 10 pixels from the left and 2 from the top, and the scrolled area ends
// 10 pixels beyond it.
constexpr int imageLeft = 10;
constexpr int imageTop = 2;
constexpr int spacer = 10;

} // namespace

// One recorded page, stretched to the widget's size.
class PreviewPageView : public QWidget
{
public:
    // Shows the QPicture it is given without owning it; the page must stay alive while it is
    // shown.
    explicit PreviewPageView(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("ImgPage")); }

    void setPage(const QPicture *page)
    {
        m_page = page;
        update();
    }

protected:
    // The widget's size alone decides the zoom: the picture's bounding rect is stretched to fill
    // the widget. A picture with an empty bounding rect is skipped, which also avoids a division
    // by zero.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_page)
            return;
        const QRect natural = m_page->boundingRect();
        if (natural.width() <= 0 || natural.height() <= 0)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(double(width()) / natural.width(), double(height()) / natural.height());
        p.drawPicture(0, 0, *m_page);
    }

private:
    const QPicture *m_page = nullptr;
};

// Computes a*b/c using a 64-bit product and rounds halves away from zero via (2|n|+|c|)/(2|c|).
// For example, MulDiv(7,1,2) is 4 and MulDiv(-7,1,2) is -4. A zero divisor yields 0.
int ToxaPreviewDlg::MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const qint64 n = qint64(a) * b;
    const bool negative = (n < 0) != (c < 0);
    const qint64 an = n < 0 ? -n : n;
    const qint64 ac = c < 0 ? -qint64(c) : qint64(c);
    const qint64 q = (2 * an + ac) / (2 * ac);
    return int(negative ? -q : q);
}

// The scroll area does not resize the canvas; SetImageSize sizes it to the page image plus its
// border. Prepare appends the owner's caption to the title.
ToxaPreviewDlg::ToxaPreviewDlg(QWidget *parent) : TOxaForm(parent)
{
    setObjectName(QStringLiteral("oxaPreviewDlg"));
    setWindowTitle(QStringLiteral("Voransicht - "));
    setMinimumWidth(400);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("PnlBar"));
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_bar);
    m_print = addButton(QStringLiteral("BtnPrint"), QStringLiteral("Drucken"), QStringLiteral("Ausdruck starten"));
    m_first = addButton(QStringLiteral("BtnFirst"), QStringLiteral("|<"), QStringLiteral("Erste Seite"));
    m_prior = addButton(QStringLiteral("BtnPrior"), QStringLiteral("<"), QStringLiteral("Vorherige Seite"));
    m_next = addButton(QStringLiteral("BtnNext"), QStringLiteral(">"), QStringLiteral("Nächste Seite"));
    m_last = addButton(QStringLiteral("BtnLast"), QStringLiteral(">|"), QStringLiteral("Letzte Seite"));
    m_zoomIn = addButton(QStringLiteral("BtnZoomIn"), QStringLiteral("+"), QStringLiteral("Zoom In"));
    m_zoomOut = addButton(QStringLiteral("BtnZoomOut"), QStringLiteral("-"), QStringLiteral("Zoom Out"));
    m_zoom100 = addButton(QStringLiteral("BtnZoom100"), QStringLiteral("1:1"), QStringLiteral("Zoom 100%"));
    m_zoomWidth = addButton(QStringLiteral("BtnZoomWidth"), QStringLiteral("<->"), QStringLiteral("Zoom Seitenbreite"));
    // Not "[ ]": a line starting with "[" would begin a new section in a language file.
    m_zoomPage = addButton(QStringLiteral("BtnZoomPage"), QStringLiteral("<[ ]>"), QStringLiteral("Zoom ganze Seite"));
    m_cancel = addButton(QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"), QStringLiteral("Abbrechen"));
    m_pageLabel = new QLabel(m_bar);
    m_pageLabel->setObjectName(QStringLiteral("LblPage"));
    m_percentLabel = new QLabel(m_bar);
    m_percentLabel->setObjectName(QStringLiteral("LblPercent"));
    bar->addWidget(m_print);
    bar->addSpacing(8);
    for (QWidget *w : {m_first, m_prior, m_next, m_last})
        bar->addWidget(w);
    bar->addSpacing(8);
    for (QWidget *w : {m_zoomIn, m_zoomOut, m_zoom100, m_zoomWidth, m_zoomPage})
        bar->addWidget(w);
    bar->addSpacing(8);
    bar->addWidget(m_cancel);
    bar->addSpacing(12);
    bar->addWidget(m_pageLabel);
    bar->addSpacing(12);
    bar->addWidget(m_percentLabel);
    bar->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScbPage"));
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("PnlCanvas"));
    m_view = new PreviewPageView(m_canvas);
    m_view->move(imageLeft, imageTop);
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);

    // Drucken closes the window with accept, Abbrechen with reject.
    connect(m_print, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_first, &QToolButton::clicked, this, [this] { ShowPage(0); });
    // ShowPage ignores an index out of range, so "<" on the first page and ">" on the last do
    // nothing.
    connect(m_prior, &QToolButton::clicked, this, [this] { ShowPage(m_shown - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { ShowPage(m_shown + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { ShowPage(pageCount() - 1); });
    connect(m_zoomIn, &QToolButton::clicked, this, &ToxaPreviewDlg::ZoomIn);
    connect(m_zoomOut, &QToolButton::clicked, this, &ToxaPreviewDlg::ZoomOut);
    connect(m_zoom100, &QToolButton::clicked, this, &ToxaPreviewDlg::Zoom100);
    connect(m_zoomWidth, &QToolButton::clicked, this, &ToxaPreviewDlg::ZoomPageWidth);
    connect(m_zoomPage, &QToolButton::clicked, this, &ToxaPreviewDlg::FitWholePage);

    // The window sees every key before its controls (the scroll box would take the arrows).
    const QList<QWidget *> children = findChildren<QWidget *>();
    // Only children present at this point get the filter.
    for (QWidget *w : children)
        w->installEventFilter(this);
    resize(640, 600);
    updateButtons();
}

// Stores the zoom only if a page was shown with a size. For example, an image 1131 wide of a
// natural 800 stores 141.
ToxaPreviewDlg::~ToxaPreviewDlg()
{
    if (m_size.width() > 0 && m_natural.width() > 0)
        if (core::TOxaIniFile *ini = core::globalSettings())
            ini->writeInteger(printerSection, zoomKey, MulDiv(m_size.width(), 100, m_natural.width()));
}

QToolButton *ToxaPreviewDlg::addButton(const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(m_bar);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget *ToxaPreviewDlg::pageView() const
{
    return m_view;
}

// With a placement stored under "Windows" for this object, and saving mode not 2, the last zoom
// percentage is used. Otherwise the page is fitted to the screen, and the window is resized and
// centred.
void ToxaPreviewDlg::Prepare(const QList<QPicture> *pages, const QString &ownerCaption)
{
    core::TOxaIniFile *ini = core::globalSettings();
    const bool stored = ini && windowSavingMode() != 2
        && !ini->readString(QStringLiteral("Windows"), objectName()).isEmpty();
    behaviour().loaded();
    SetPages(pages);
    setWindowTitle(windowTitle() + ownerCaption);
    if (stored)
        RestoreZoom();
    else
        FitWholePage();
}

// m_shown is reset to -1 so ShowPage(0) is not skipped as already shown. The first page's bounding
// size serves as the natural size for all pages. An earlier image size is kept.
void ToxaPreviewDlg::SetPages(const QList<QPicture> *pages)
{
    m_pages = pages;
    m_shown = -1;
    if (m_pages && !m_pages->isEmpty()) {
        m_natural = m_pages->first().boundingRect().size();
        ShowPage(0);
    } else {
        m_natural = QSize();
        m_view->setPage(nullptr);
        m_pageLabel->clear();
        updateButtons();
    }
}

// Once an image size is set, every page is shown at that size, so paging keeps the zoom. The first
// page shown uses its own natural size, which is 100%.
void ToxaPreviewDlg::ShowPage(int n)
{
    if (n == m_shown || n < 0 || n >= pageCount())
        return;
    m_shown = n;
    m_pageLabel->setText(core::Format(core::GetText(core::text::PageOfPages), n + 1, pageCount()));
    const QPicture &page = m_pages->at(n);
    m_view->setPage(&page);
    if (m_size.width() > 0)
        SetImageSize(m_size.width(), m_size.height());
    else
        SetImageSize(page.boundingRect().width(), page.boundingRect().height());
}

// The canvas is 10 + width + 10 wide and 2 + height + 10 high; an 800 x 1131 image gives 820 x
// 1143. Negative sizes count as 0 for the widgets but are kept in m_size.
void ToxaPreviewDlg::SetImageSize(int width, int height)
{
    m_size = QSize(width, height);
    m_view->resize(qMax(0, width), qMax(0, height));
    m_canvas->resize(imageLeft + qMax(0, width) + spacer, imageTop + qMax(0, height) + spacer);
    m_percentLabel->setText(width > 0 ? QString::number(zoomPercent()) + u'%' : QString());
    updateButtons();
}

int ToxaPreviewDlg::zoomPercent() const
{
    // The width ratio, rounded by MulDiv; 0 while no size is set.
    return m_size.width() > 0 ? MulDiv(m_size.width(), 100, m_natural.width()) : 0;
}

void ToxaPreviewDlg::updateButtons()
{
    const int w = m_size.width();
    const int h = m_size.height();
    const QSize box = m_scroll->size();
    // Zoom in stops once either side exceeds 23000. Zoom out stays on only while the image plus 20
    // exceeds the scroll area in some direction. For example, a 560 x 480 image in a 600 x 500
    // area disables it, since 580 < 600 and 500 is not below 500.
    m_zoomIn->setEnabled(w <= maxImageSide && h <= maxImageSide && pageCount() > 0);
    m_zoomOut->setEnabled(box.width() < w + 20 || box.height() < h + 20);
    m_first->setEnabled(m_shown > 0);
    m_prior->setEnabled(m_shown > 0);
    m_next->setEnabled(m_shown < pageCount() - 1);
    m_last->setEnabled(m_shown < pageCount() - 1);
    const bool pages = pageCount() > 0;
    m_zoom100->setEnabled(pages);
    m_zoomWidth->setEnabled(pages);
    m_zoomPage->setEnabled(pages);
}

void ToxaPreviewDlg::ZoomIn()
{
    // Each step multiplies by 1.41421, so two steps roughly double: 800 becomes 1131, then 1599.
    // ZoomOut takes 1131 back to 800.
    SetImageSize(MulDiv(m_size.width(), 141421, 100000), MulDiv(m_size.height(), 141421, 100000));
}

void ToxaPreviewDlg::ZoomOut()
{
    SetImageSize(MulDiv(m_size.width(), 100000, 141421), MulDiv(m_size.height(), 100000, 141421));
}

void ToxaPreviewDlg::Zoom100()
{
    SetImageSize(m_natural.width(), m_natural.height());
}

void ToxaPreviewDlg::ZoomPageWidth()
{
    const int w = m_natural.width();
    const int h = m_natural.height();
    if (w <= 0 || h <= 0)
        return;
    // d is the reduction times 100000 that fits the width into the scroll area less 20. For
    // example, with a natural 800 x 1131 page and a 620 x 500 area, d = 133333, giving a height of
    // 848. That exceeds 480, so d becomes 136986 for 584 px, and the image is 584 x 826.
    int d = MulDiv(w, 100000, m_scroll->width() - 20);
    // A vertical scroll bar will appear and take its width.
    if (m_scroll->height() - 20 < MulDiv(h, 100000, d))
        d = MulDiv(w, 100000, m_scroll->width() - 36);
    SetImageSize(MulDiv(w, 100000, d), MulDiv(h, 100000, d));
}

void ToxaPreviewDlg::FitWholePage()
{
    const int w = m_natural.width();
    const int h = m_natural.height();
    if (w <= 0 || h <= 0)
        return;
    // A maximized or minimized window would not take the resize below.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The window takes four fifths of the screen height, or 440 on a 480-high screen, and the
    // image gets that height less 77. On a 1080-high screen that is 864 and 787; an 800 x 1131
    // page becomes 557 x 787 in a 587-wide window. Any width below 400 is raised to 400, and the
    // window is centred on the screen.
    const int windowHeight = area.height() == 480 ? 440 : MulDiv(area.height(), 4, 5);
    const int d = MulDiv(h, 100000, windowHeight - 77);
    SetImageSize(MulDiv(w, 100000, d), MulDiv(h, 100000, d));
    const int windowWidth = m_size.width() >= 370 ? m_size.width() + 30 : 400;
    resize(windowWidth, windowHeight);
    move(area.left() + (area.width() - windowWidth) / 2, area.top() + (area.height() - windowHeight) / 2);
}

void ToxaPreviewDlg::RestoreZoom()
{
    int percent = 100;
    if (const core::TOxaIniFile *ini = core::globalSettings())
        percent = ini->readInteger(printerSection, zoomKey, 100);
    // A missing key gives 100, and a stored value of 0 or less also falls back to 100. A stored
    // 141 turns a natural 800 into 1128.
    if (percent <= 0)
        percent = 100;
    SetImageSize(MulDiv(m_natural.width(), percent, 100), MulDiv(m_natural.height(), percent, 100));
}

void ToxaPreviewDlg::setPrintEnabled(bool enabled)
{
    m_print->setEnabled(enabled);
}

void ToxaPreviewDlg::resizeEvent(QResizeEvent *event)
{
    TOxaForm::resizeEvent(event);
    // A new window size changes whether the image fits, which decides whether zoom out is enabled.
    updateButtons();
}

bool ToxaPreviewDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Keys reach handleKey before the child that has the focus; unhandled keys go on as usual.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (handleKey(key->key(), key->modifiers()))
            return true;
    }
    return TOxaForm::eventFilter(watched, event);
}

void ToxaPreviewDlg::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event->key(), event->modifiers()))
        TOxaForm::keyPressEvent(event);
}

bool ToxaPreviewDlg::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Arrow keys move two single steps of the scroll bar. Page Up and Page Down change pages; Home
    // and End jump to the top left and bottom right corners.
    auto scrollBy = [](QScrollBar *bar, int steps) { bar->setValue(bar->value() + steps * bar->singleStep()); };
    switch (key) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_PageUp:
        ShowPage(m_shown - 1);
        return true;
    case Qt::Key_PageDown:
        ShowPage(m_shown + 1);
        return true;
    case Qt::Key_Home:
        m_scroll->horizontalScrollBar()->setValue(0);
        m_scroll->verticalScrollBar()->setValue(0);
        return true;
    case Qt::Key_End:
        m_scroll->horizontalScrollBar()->setValue(m_scroll->horizontalScrollBar()->maximum());
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
        return true;
    case Qt::Key_Left:
        scrollBy(m_scroll->horizontalScrollBar(), -2);
        return true;
    case Qt::Key_Right:
        scrollBy(m_scroll->horizontalScrollBar(), 2);
        return true;
    case Qt::Key_Up:
        scrollBy(m_scroll->verticalScrollBar(), -2);
        return true;
    case Qt::Key_Down:
        scrollBy(m_scroll->verticalScrollBar(), 2);
        return true;
    case Qt::Key_Asterisk:
        // The zoom keys count only on the numeric keypad; the main keyboard's + - * / are passed
        // on. Plus and minus respect the buttons' enabled state, while * and / always act.
        if (!keypad)
            return false;
        FitWholePage();
        return true;
    case Qt::Key_Plus:
        if (!keypad)
            return false;
        if (m_zoomIn->isEnabled())
            ZoomIn();
        return true;
    case Qt::Key_Minus:
        if (!keypad)
            return false;
        if (m_zoomOut->isEnabled())
            ZoomOut();
        return true;
    case Qt::Key_Slash:
        if (!keypad)
            return false;
        Zoom100();
        return true;
    default:
        return false;
    }
}

} // namespace zirmel::ui
