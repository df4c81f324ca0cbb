#pragma once

// For tests: while alive, the program-wide objects start fresh (language 0, empty title, a
// fresh calendar, the real boxes); on destruction they are reset again, so no test leaks its
// state into the next.
class ProgramGlobalsGuard
{
public:
    ProgramGlobalsGuard();
    ~ProgramGlobalsGuard();
    ProgramGlobalsGuard(const ProgramGlobalsGuard&) = delete;
    ProgramGlobalsGuard& operator=(const ProgramGlobalsGuard&) = delete;

    static void resetAll();
};
