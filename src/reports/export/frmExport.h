#pragma once

#include <QDialog>

// The export of transaction lines to a CSV file, shown modally from the report menu.
class frmExport : public QDialog
{
    Q_OBJECT
public:
    explicit frmExport(QWidget* parent = nullptr);
};
