#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

// One column of a data grid: what it shows and how. A bound grid takes the value of dataField
// from its record source; an unbound grid shows the array column of the same index.
struct GridColumn
{
    QString caption;
    QString dataField;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A number or date format (vb::Format); empty shows the value as it is.
    QString numberFormat;
    // Texts shown for a Yes/No value (true, false); empty shows "True"/"False".
    QStringList yesNoTexts;
    bool locked = false; // no typing in this column
    bool button = false; // a cell button on the current row
    int width = 0;       // pixels; 0 keeps the grid's default
};
