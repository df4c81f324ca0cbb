#pragma once

#include "platform/core/StdDialogs.h"

class QWidget;

// The standard dialogs as Qt windows; the program installs them with StdDialogs::setWindows.
StdDialogs& QtStdDialogs();

// The window a box belongs to and opens over: the modal dialog being run, else the active
// window. A borderless tool window such as the login need not be the active one.
QWidget* BoxOwner();
