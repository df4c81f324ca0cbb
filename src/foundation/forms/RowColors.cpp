/*
 * The starting row colours are light cyan and white, until a database sets them.
 */
#include "foundation/forms/RowColors.h"

QColor RowColorA(224, 255, 255);
QColor RowColorB(255, 255, 255);
