#pragma once

#include "foundation/InputBoxComponent.h"
#include "foundation/MessageBoxComponent.h"
#include "foundation/clsDate.h"
#include "foundation/clsLanguage.h"
#include "foundation/clsOptions.h"
#include "foundation/clsUser.h"

#include <QString>
#include <memory>

class Database;
class Workspace;

// Program-wide objects of the main program. Tests set them up and tear them down with
// ProgramGlobalsGuard.
// The open database and its workspace (null until a database is opened).
extern std::shared_ptr<Workspace> MainWorkspace;
extern std::shared_ptr<Database> MainDatabase;
extern clsLanguage AppLanguage;
extern clsDate WorkCalendar;
// The user who logged in; loaded at login only.
extern clsUser CurrentUser;
extern clsOptions AppOptions;
extern MessageBoxComponent AppMessageBox;
extern InputBoxComponent AppInputBox;
// First line of every report header: the congregation's name.
extern QString CongregationTitle;
// The program's title, shown on its main window, message boxes, input boxes and page footers.
QString ProgramTitle();

// The current language's half of a bilingual text "Afrikaans|English" (clsLanguage::GetString);
// the second form takes a text written in the source, in UTF-8. Every text of the program that
// the user reads in his language goes through txt.
QString txt(const QString& bilingual);
QString txt(const char* bilingual);
// The current language's one of two texts: for a text that holds a "|" of its own (the cells
// of a table heading) or that is put together from parts in each language.
QString txt(const QString& afrikaans, const QString& english);
QString txt(const char* afrikaans, const char* english);
// Both halves of a bilingual text, the Afrikaans line over the English one: for what is asked
// before the books' options, and so their language, are loaded.
QString txtBothLanguages(const char* bilingual);
