#pragma once

// The image list lives in foundation/forms; the report windows still include it from here.
#include "foundation/forms/ImageList.h"
