#pragma once

// Option and type numbers of the engine's interface, with their usual values.

// Recordset types for OpenRecordset.
constexpr int dbOpenTable = 1;    // treated as a dynaset
constexpr int dbOpenDynaset = 2;  // updatable, rows keyed by their base table rows
constexpr int dbOpenSnapshot = 4; // read-only copy of the rows at the moment of opening
constexpr int dbOpenForwardOnly = 8;

// Options for Execute and OpenRecordset.
constexpr int dbFailOnError = 128; // the whole statement fails and raises on the first bad row
constexpr int dbReadOnly = 4;
// OpenRecordset only (not a Jet option): a dynaset counts its rows at open and reads each row
// when it is first reached, a page at a time, so a grid over many rows opens in the time of
// the rows it shows. Other recordsets read every row at open, as without it.
constexpr int dbRowsOnDemand = 0x10000;

// Workspace type for CreateWorkspace.
constexpr int dbUseJet = 2;

// Field types, as Field::Type returns them.
constexpr int dbBoolean = 1;
constexpr int dbByte = 2;
constexpr int dbInteger = 3;
constexpr int dbLong = 4;
constexpr int dbCurrency = 5;
constexpr int dbSingle = 6;
constexpr int dbDouble = 7;
constexpr int dbDate = 8;
constexpr int dbText = 10;
constexpr int dbMemo = 12;

// Field attribute: an automatic number (AUTOINCREMENT / COUNTER).
constexpr int dbAutoIncrField = 16;

// Relation attributes for CreateRelation.
constexpr int dbRelationUnique = 1;
constexpr int dbRelationDontEnforce = 2;
constexpr int dbRelationUpdateCascade = 256;
constexpr int dbRelationDeleteCascade = 4096;

// Recordset::EditMode values.
constexpr int dbEditNone = 0;
constexpr int dbEditInProgress = 1;
constexpr int dbEditAdd = 2;
