#pragma once

#include "platform/core/StdDialogs.h"

// The standard dialogs as Qt windows; the program installs them with StdDialogs::setWindows.
StdDialogs& QtStdDialogs();
