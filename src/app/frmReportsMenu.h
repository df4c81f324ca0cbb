#pragma once

#include <QWidget>

// The report menu.
// A child window of the main window, one instance; its content comes with its own window.
class frmReportsMenu : public QWidget
{
    Q_OBJECT
public:
    explicit frmReportsMenu(QWidget* parent = nullptr);
};
