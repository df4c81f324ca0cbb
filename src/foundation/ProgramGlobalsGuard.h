#pragma once

// For tests: while alive, the program-wide objects start fresh (no database, language 0, empty
// title, a fresh calendar, user and options, no login dialog); on destruction the database is
// closed and all are reset again, so no test leaks its state into the next. The scripted boxes
// have their own guard (ScriptedDialogue).
class ProgramGlobalsGuard
{
public:
    ProgramGlobalsGuard();
    ~ProgramGlobalsGuard();
    ProgramGlobalsGuard(const ProgramGlobalsGuard&) = delete;
    ProgramGlobalsGuard& operator=(const ProgramGlobalsGuard&) = delete;

    static void resetAll();
};
