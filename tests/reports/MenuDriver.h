#pragma once

#include "reports/ui/frmReportsMenu.h"

// Shows the menu as the program does and waits until it is the active window, so that the
// reset its first activation makes is over before a test sets the options.
void ShowActive(frmReportsMenu& menu);

// The report menu as the user has it, for the tests that drive it: shown and active before the
// test begins (so no late activation resets what a test sets up), a report chosen in its tree,
// its buttons clicked.
class MenuDriver
{
protected:
    MenuDriver();

    // Selects the node of the tree key and runs the menu's click on it.
    void choose(const char* key);
    // A left click on the named button.
    void press(const char* button);

    frmReportsMenu m_menu;
};
