#include "foundation/ProgramGlobalsGuard.h"

#include "foundation/Globals.h"

ProgramGlobalsGuard::ProgramGlobalsGuard()
{
    resetAll();
}

ProgramGlobalsGuard::~ProgramGlobalsGuard()
{
    resetAll();
}

void ProgramGlobalsGuard::resetAll()
{
    AppLanguage = clsLanguage();
    WorkCalendar = clsDate();
    AppMessageBox.setLanguage(0);
    AppInputBox.setLanguage(0);
    CongregationTitle.clear();
    AppendToTable = false;
}
