#pragma once

#include <QMainWindow>
#include <QSize>

class QMdiArea;

// A stand-in for the main window as the program builds it: menu bar, toolbar with captions under
// 24-pixel pictures, the child-window area and a status bar of four panels. It is the main
// window of the child windows while it lives, and is shown at once.
class MainWindowStandIn : public QMainWindow
{
public:
    // The main window's size when nothing else is remembered: 10800 by 7080 twips.
    static QSize DefaultSize() { return QSize(10800 / 15, 7080 / 15); }

    explicit MainWindowStandIn(QSize size = DefaultSize());
    ~MainWindowStandIn() override;
    QMdiArea* area() const { return m_area; }

private:
    QMdiArea* m_area;
};
