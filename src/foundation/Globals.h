#pragma once

#include "foundation/clsLanguage.h"

#include <QString>

// Program-wide objects of the main program. Tests set them up and tear them down with a guard.
extern clsLanguage AppLanguage;
// First line of every report header: the congregation's name.
extern QString CongregationTitle;
// Whether the next report table row continues the current table.
extern bool AppendToTable;
