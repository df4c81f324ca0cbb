/*
 * Builds a navigation bar of tool buttons, a page label and a zoom menu above a ReportPageArea,
 * and keeps both in step with the VSPrinter. The printer's ViewSettingsChanged refreshes the menu
 * texts, the checked entry, the zoom mode and the bar's visibility; DocumentChanged refreshes the
 * area and the label. Page turning goes through showPage with 1-based numbers, which the area
 * clamps, and each page change updates the label and button states. Choosing a zoom entry only
 * sets the printer's mode; the menu and area follow when settingsChanged runs. Printing runs a
 * dialog that a static hook can replace, then hands the chosen range to ReportPrinting.
 */
#include "platform/report/view/ReportPreview.h"

#include "platform/report/ReportPainter.h"
#include "platform/report/VSPrinter.h"
#include "platform/report/view/ReportPageArea.h"
#include "platform/report/view/ReportPrinting.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace {

constexpr int BarHeight = 18;
constexpr int ButtonWidth = 20;
constexpr int ButtonHeight = 16;

// Zoom modes of the menu entries, in the order of NavBarMenuText.
constexpr int MenuModes[] = {VSPrinter::zmWholePage, VSPrinter::zmPageWidth, VSPrinter::zmTwoPages, VSPrinter::zmThumbnail};

// One function shared by every preview, made on first use so it exists before any setPrintDialog
// call. While it is empty, the platform dialog is used.
ReportPreview::PrintDialog& printDialogHook()
{
    static ReportPreview::PrintDialog hook;
    return hook;
}

enum class Glyph { First, Previous, Next, Last, Zoom, Print };

// Draws each bar glyph at run time in dark grey on a transparent 16x16 pixmap instead of loading
// an image.
QIcon iconOf(Glyph glyph)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    // Fills a triangle 6 pixels wide, starting at x and spanning y from 3 to 13, with its point at
    // y 8 facing right or left.
    auto triangle = [&p](double x, bool right) {
        QPainterPath path;
        if (right) {
            path.moveTo(x, 3);
            path.lineTo(x + 6, 8);
            path.lineTo(x, 13);
        } else {
            path.moveTo(x + 6, 3);
            path.lineTo(x, 8);
            path.lineTo(x + 6, 13);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (glyph) {
    // First and Last are a bar with a triangle pointing towards it; Previous and Next are a single
    // triangle.
    case Glyph::First: p.drawRect(QRectF(4, 3, 2, 10)); triangle(6, false); break;
    case Glyph::Previous: triangle(5, false); break;
    case Glyph::Next: triangle(5, true); break;
    case Glyph::Last: triangle(4, true); p.drawRect(QRectF(10, 3, 2, 10)); break;
    case Glyph::Zoom:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 40, 40), 1.6));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(QColor(40, 40, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    case Glyph::Print:
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    }
    return QIcon(pixmap);
}

QToolButton* barButton(QWidget* bar, const char* name, Glyph glyph)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(iconOf(glyph));
    b->setIconSize(QSize(14, 14));
    b->setAutoRaise(true);
    // Clicking a button does not take the focus from the page area, so its page keys keep working.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

ReportPreview::ReportPreview(VSPrinter& printer, QWidget* parent)
    : QWidget(parent), m_printer(printer)
{
    setObjectName(QStringLiteral("vp"));
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("navBar"));
    m_bar->setAutoFillBackground(true);

    m_zoom = barButton(m_bar, "cmdZoom", Glyph::Zoom);
    m_zoom->setPopupMode(QToolButton::InstantPopup);
    m_zoomMenu = new QMenu(m_zoom);
    m_zoomMenu->setObjectName(QStringLiteral("mnuZoom"));
    // Makes four entries, one for each MenuModes item, whose texts come later from
    // settingsChanged. Each entry passes its index, not its mode, to zoomChosen.
    for (int i = 0; i < 4; ++i) {
        QAction* a = m_zoomMenu->addAction(QString());
        a->setObjectName(QStringLiteral("mnuZoom%1").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { zoomChosen(i); });
    }
    m_zoom->setMenu(m_zoomMenu);
    m_first = barButton(m_bar, "cmdFirst", Glyph::First);
    m_previous = barButton(m_bar, "cmdPrevious", Glyph::Previous);
    m_page = new QLabel(m_bar);
    m_page->setObjectName(QStringLiteral("lblPage"));
    m_page->setAlignment(Qt::AlignCenter);
    m_next = barButton(m_bar, "cmdNext", Glyph::Next);
    m_last = barButton(m_bar, "cmdLast", Glyph::Last);
    m_print = barButton(m_bar, "cmdPrint", Glyph::Print);

    m_area = new ReportPageArea(this);
    m_area->setDocument(&m_printer.Document());

    // First shows page 1, and Last passes pageCount, which is the last 1-based page.
    connect(m_first, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(m_previous, &QToolButton::clicked, this, [this] {
        // Previous and Next step by two in two-page mode, as the area's page keys do; the area
        // clamps steps past either end.
        showPage(currentPage() - (m_area->zoomMode() == VSPrinter::zmTwoPages ? 2 : 1));
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        showPage(currentPage() + (m_area->zoomMode() == VSPrinter::zmTwoPages ? 2 : 1));
    });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(m_area->pageCount()); });
    connect(m_print, &QToolButton::clicked, this, &ReportPreview::printDocument);
    connect(m_area, &ReportPageArea::currentPageChanged, this, &ReportPreview::updatePageLabel);
    // A double-clicked thumbnail has already been made current by the area; this switches the
    // printer to whole page.
    connect(m_area, &ReportPageArea::pageOpened, this, [this] { m_printer.setZoomMode(VSPrinter::zmWholePage); });
    connect(&m_printer, &VSPrinter::DocumentChanged, this, &ReportPreview::documentChanged);
    connect(&m_printer, &VSPrinter::ViewSettingsChanged, this, &ReportPreview::settingsChanged);

    // Run once here so the bar and the area show the printer's state before any signal comes.
    settingsChanged();
    documentChanged();
}

int ReportPreview::currentPage() const
{
    return m_area->currentPage() + 1;
}

void ReportPreview::showPage(int page)
{
    m_area->setCurrentPage(page - 1);
    // Updated here as well, for the case where the clamped page does not change and the area emits
    // no signal.
    updatePageLabel();
}

void ReportPreview::documentChanged()
{
    m_area->documentChanged();
    updatePageLabel();
}

void ReportPreview::settingsChanged()
{
    // NavBarMenuText holds the entry texts split by '|'. A missing text leaves its entry blank,
    // and extra texts are ignored. Only the entry whose mode equals the printer's mode is checked,
    // so a mode outside MenuModes leaves every entry unchecked.
    const QStringList texts = m_printer.NavBarMenuText().split(u'|');
    const auto actions = m_zoomMenu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setText(i < texts.size() ? texts.at(i) : QString());
        actions[i]->setChecked(MenuModes[i] == m_printer.ZoomMode());
    }
    m_area->setZoomMode(m_printer.ZoomMode());
    // NavBar 0 hides the bar, and placeBar then gives the page area the full height.
    m_bar->setVisible(m_printer.NavBar() != 0);
    placeBar();
}

void ReportPreview::zoomChosen(int entry)
{
    m_printer.setZoomMode(MenuModes[entry]);
}

void ReportPreview::updatePageLabel()
{
    const int n = m_area->pageCount();
    // Shows "current / count", for example "3 / 12", or nothing when there are no pages. With no
    // pages, n is 0 and currentPage() is 1, so all four turning buttons and Print are off.
    m_page->setText(n == 0 ? QString() : QStringLiteral("%1 / %2").arg(currentPage()).arg(n));
    m_first->setEnabled(currentPage() > 1);
    m_previous->setEnabled(currentPage() > 1);
    m_next->setEnabled(currentPage() < n);
    m_last->setEnabled(currentPage() < n);
    m_print->setEnabled(n > 0);
}

void ReportPreview::placeBar()
{
    const int barHeight = m_printer.NavBar() != 0 ? BarHeight : 0;
    m_bar->setGeometry(0, 0, width(), BarHeight);
    int x = 2;
    // Places the widgets left to right with 2 pixels between them. Example: Zoom covers x 2 to 30,
    // so First starts at 32.
    auto put = [&x](QWidget* w, int width) {
        w->setGeometry(x, 1, width, ButtonHeight);
        x += width + 2;
    };
    put(m_zoom, ButtonWidth + 8);
    put(m_first, ButtonWidth);
    put(m_previous, ButtonWidth);
    put(m_page, 80);
    put(m_next, ButtonWidth);
    put(m_last, ButtonWidth);
    // NavBar 3 keeps room for the window's own buttons.
    if (m_printer.NavBar() == 3)
        x = ButtonRoomRight + 4;
    // With NavBar 3, Print moves to x = ButtonRoomRight + 4 = 262; otherwise it follows Last.
    put(m_print, ButtonWidth);
    // The page area fills everything under the bar, or the whole widget when the bar height is 0.
    m_area->setGeometry(0, barHeight, width(), qMax(0, height() - barHeight));
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBar();
}

void ReportPreview::printDocument()
{
    const ReportDocument& doc = m_printer.Document();
    if (doc.pageCount() == 0)
        return;
    // The printer starts as A4 with the full page range; ReportPrinting later gives each page its
    // own orientation.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFromTo(1, doc.pageCount());
    bool accepted = false;
    // The hook gets the printer and the page count and decides whether to print, in place of the
    // platform dialog.
    if (printDialogHook()) {
        accepted = printDialogHook()(printer, doc.pageCount());
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, doc.pageCount());
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return;
    // Zeros mean all pages to ReportPrinting::print, and they stay zero for every range other than
    // a page range or the current page. The current page is passed 1-based.
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = currentPage();
    }
    ReportPrinting::print(doc, printer, from, to);
}

void ReportPreview::setPrintDialog(PrintDialog dialog)
{
    // Applies to every preview; an empty function brings the platform dialog back.
    printDialogHook() = std::move(dialog);
}
