#pragma once

class TMainForm;

// The backup tool's start-up: splash window, title, main window, then the splash's countdown.
// Returns the main window, shown; the caller runs the message loop.
TMainForm* StartProgram();

// The whole program: application object, start-up, message loop until the main window closes.
int ProgramMain(int argc, char** argv);
