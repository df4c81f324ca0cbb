#pragma once

#include <QString>
#include <QVariant>

struct GridColumn;

// The text a grid cell shows for a value under its column's format.
namespace GridCellText {
QString Of(const QVariant& value, const GridColumn& column);
}
