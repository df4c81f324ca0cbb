#pragma once

#include <QColor>

// The colours of alternate grid rows, set when a database is opened.
extern QColor RowColorA;
extern QColor RowColorB;
