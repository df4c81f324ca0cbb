#pragma once

// The entry windows' services live in entry/ui; the report menu still includes them from here.
#include "entry/ui/EntryServices.h"
