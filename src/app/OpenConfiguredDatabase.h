#pragma once

#include <QString>

// Opening the database the settings store names.
namespace modCommon {

// The program folder followed by "Dirazuz.mdb": the database when the store names none.
QString DefaultDatabasePath();
// Opens the database of the settings value "Database" (with its default) through
// OpenDatabases, then sets the financial-year start and the row colours.
void OpenConfiguredDatabase();
// The financial-year start from the option "YearStart", and the row colours.
void SetYearStartAndRowColours();
// Makes the login dialog the one OpenDatabases shows.
void InstallLoginDialog();

} // namespace modCommon
