#pragma once

// The whole interface of the database engine in one include.
#include "platform/db/DBEngine.h"
#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/QueryDef.h"
#include "platform/db/QueryDefs.h"
#include "platform/db/Recordset.h"
#include "platform/db/Relation.h"
#include "platform/db/Relations.h"
#include "platform/db/TableDef.h"
#include "platform/db/TableDefs.h"
#include "platform/db/ReadScope.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/Workspace.h"
