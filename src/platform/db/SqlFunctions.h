#pragma once

#include <QByteArrayView>
#include <QString>

struct sqlite3;

// Registers on a connection the functions, aggregates and the text collation that translated
// statements use: JETTEXT (case-insensitive, non-ASCII letters too), vp_like (Jet wildcards),
// vp_concat ("&"), vp_sum/vp_avg (exact to four decimals), vp_first/vp_last, Val, Format$,
// the date parts and the other Jet functions.
void registerJetFunctions(sqlite3* db);
// The same; triggers of relations read *failOnError to fail or skip a breaking row.
void registerJetFunctionsWithMode(sqlite3* db, const bool* failOnError);

// Compares two texts as the engine's collation does (<0, 0, >0).
int compareJetText(const QString& a, const QString& b);
// The same for UTF-8 texts, as SQLite hands them over.
int compareJetTextUtf8(QByteArrayView a, QByteArrayView b);
