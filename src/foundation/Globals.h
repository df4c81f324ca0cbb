#pragma once

#include "foundation/InputBoxComponent.h"
#include "foundation/MessageBoxComponent.h"
#include "foundation/clsDate.h"
#include "foundation/clsLanguage.h"

#include <QString>

// Program-wide objects of the main program. Tests set them up and tear them down with
// ProgramGlobalsGuard.
extern clsLanguage AppLanguage;
extern clsDate WorkCalendar;
extern MessageBoxComponent AppMessageBox;
extern InputBoxComponent AppInputBox;
// First line of every report header: the congregation's name.
extern QString CongregationTitle;
// Whether the next report table row continues the current table.
extern bool AppendToTable;

// The program's title, shown on its message boxes.
QString ProgramTitle();
