#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QPrinter;
class QToolButton;
class ReportPageArea;
class VSPrinter;

// The renderer's control on a window: its navigation bar (zoom menu, page turning, print) over
// the pages of the renderer's document. Follows the renderer's NavBar, NavBarMenuText and
// ZoomMode, and shows its document whenever it changes.
//
// Object names for tests: "cmdZoom" with the menu entries "mnuZoom0".."mnuZoom3" (whole page,
// page width, two pages, thumbnails), "cmdFirst", "cmdPrevious", "lblPage", "cmdNext",
// "cmdLast", "cmdPrint", and the page area "pageArea".
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    // Pixels on the navigation bar kept free for a window's own buttons when NavBar is 3.
    static constexpr int ButtonRoomLeft = 206;
    static constexpr int ButtonRoomRight = 258;

    explicit ReportPreview(VSPrinter& printer, QWidget* parent = nullptr);

    VSPrinter& printer() { return m_printer; }
    ReportPageArea* pageArea() const { return m_area; }
    QWidget* navBar() const { return m_bar; }

    // 1-based, as shown on the bar.
    int currentPage() const;
    void showPage(int page);

    // The platform print dialog (which also offers PDF), then printing of the chosen pages.
    void printDocument();
    // Tests replace the dialog: the function gets the printer and the page count and returns
    // whether to print (after setting the printer up, for instance to a PDF file).
    using PrintDialog = std::function<bool(QPrinter&, int pageCount)>;
    static void setPrintDialog(PrintDialog dialog);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void documentChanged();
    void settingsChanged();
    void zoomChosen(int entry);
    void updatePageLabel();
    void placeBar();

    VSPrinter& m_printer;
    QWidget* m_bar;
    QToolButton* m_zoom;
    QMenu* m_zoomMenu;
    QToolButton* m_first;
    QToolButton* m_previous;
    QLabel* m_page;
    QToolButton* m_next;
    QToolButton* m_last;
    QToolButton* m_print;
    ReportPageArea* m_area;
};
