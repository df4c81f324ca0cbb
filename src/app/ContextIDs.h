#pragma once

#include <QString>

class QWidget;

// The program's help: our help window over the HTML pages in the program folder's
// "VarnholPlus.HLP", in the language of the open database.
namespace ContextIDs {

// Where the help window goes; the defaults until the main window places it.
struct HelpWindowInfo
{
    int x = 256;
    int y = 256;
    int dx = 512;
    int dy = 512;
    int maximised = 0;
};

// Stores the owner, the help file path and the default window place.
void HelpInit(QWidget* ownerWindow);
// Closes the help window.
void HelpQuit();
// Shows the contents.
void HelpContents();
// Opens the search with an empty keyword.
void HelpSearch();
// Places the help window (in the owner's pixels).
void HelpSetPosition(short& X, short& Y, short& DX, short& DY);

QString HelpFilePath();
const HelpWindowInfo& WindowInfo();
// The open help window, or nullptr.
QWidget* HelpWindow();

} // namespace ContextIDs
