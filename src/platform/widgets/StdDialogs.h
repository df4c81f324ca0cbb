#pragma once

// The standard dialogs' interface lives in platform/core so that code below the windows can ask
// through it without linking Widgets; the Qt dialogs are in QtStdDialogs.h.
#include "platform/core/StdDialogs.h"
