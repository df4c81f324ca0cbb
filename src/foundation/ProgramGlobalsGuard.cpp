/*
 * Closes and drops the database and workspace, then puts every program-wide object back to its
 * starting value. The constructor and the destructor both run the same reset.
 */
#include "foundation/ProgramGlobalsGuard.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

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
    // Each connection is closed before its pointer is released, so the close happens at this point
    // and not whenever the last owner lets go.
    if (MainDatabase)
        MainDatabase->Close();
    MainDatabase.reset();
    if (MainWorkspace)
        MainWorkspace->Close();
    MainWorkspace.reset();
    CurrentUser = clsUser();
    AppOptions = clsOptions();
    AppLanguage = clsLanguage();
    WorkCalendar = clsDate();
    AppMessageBox.setLanguage(0);
    AppInputBox.setLanguage(0);
    CongregationTitle.clear();
    // Empty callbacks mean that no login dialog or database switch set up by an earlier test can
    // be called later.
    modCommon::setLoginDialog({});
    clsOptions::setOpenAnotherDatabase({});
}
