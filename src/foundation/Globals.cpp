#include "foundation/Globals.h"

clsLanguage AppLanguage;
QString CongregationTitle;
bool AppendToTable = false;
