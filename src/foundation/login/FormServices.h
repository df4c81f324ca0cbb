#pragma once

// The form services live in foundation/forms; the report windows still include them from here.
#include "foundation/forms/FormServices.h"
