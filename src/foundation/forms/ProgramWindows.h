#pragma once

// Gives the program its windows for what it tells and asks (the Dialogue in use: message and
// input boxes with the program's or the platform's captions, file and folder choices) and the
// amount fields' warning for a text that is not an amount. The program calls it once at
// start-up, and so do the tests of windows; code below the windows links none of them.
void InstallProgramWindows();
