#pragma once

// Gives the program's boxes their windows: AppMessageBox and AppInputBox, the standard dialogs,
// the amount fields' warning for a text that is not an amount, and the program dialogue
// (the end on a broken database, the question at opening). The program calls it once
// at start-up, and so do the tests of windows; code below the windows links none of them.
void InstallProgramWindows();
