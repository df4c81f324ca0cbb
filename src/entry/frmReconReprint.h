#pragma once

// The list of saved reconciliation reports lives in entry/ui; the report menu still includes it
// from here.
#include "entry/ui/frmReconReprint.h"
