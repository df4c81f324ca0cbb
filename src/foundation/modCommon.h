#pragma once

#include "foundation/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

struct DaoError;
class TableDefs;

// The procedures every form and record class of the program uses.
namespace modCommon {

// Lets go of the file (every open transaction of the program's workspace rolled back, so no
// other program waits on this one while the box is up), shows "Error <n> - <description>"
// (through the dialogue in use), appends two lines to Varnhol.log in the program folder and
// ends the program at once. Every step runs even when an earlier one failed. The one way the
// program ends on a database it cannot use.
[[noreturn]] void FatalError(const QString& ProcName, int ErrNumber, const QString& ErrDescription);
[[noreturn]] void FatalError(const QString& ProcName, const DaoError& error);
// Appends the two lines of an error to Varnhol.log in the program folder; a log that cannot be
// written is passed over.
void LogError(const QString& ProcName, int ErrNumber, const QString& ErrDescription);

// The SQL text literal of Text: single quotes, inner quotes doubled, one blank after it, and
// ", " after that when AddComma holds True (a bool true or the number -1; nothing else).
QString QuoteSql(const QString& Text, const QVariant& AddComma = QVariant());
// The Jet date literal "#MM/DD/YYYY# " (always "/", time of day dropped), ", " as QuoteSql.
QString QuoteSqlDate(const QDate& Value, const QVariant& AddComma = QVariant());
QString QuoteSqlDate(const QDateTime& Value, const QVariant& AddComma = QVariant());

// The warning for a typed text that is not an amount: the text in single quotes followed by
// "is an invalid amount" in the current language.
QString InvalidAmount(const QString& typed);

// The file name of a database path without folder and without its four-character extension.
QString FileTitle(const QString& Path);

// Opens the database file in the workspace "Fin", upgrades it, loads the options, sets the
// language, runs the login and reads the congregation title. Returns only after a successful
// login; a file that refuses a step asks to try again (UntilNotLocked), any other failure
// before the end of the login ends the program through FatalError, a cancelled or failed login
// ends it without a message.
void OpenDatabases(const QString& Path);
// The language of the "try again?" question: the books' own once their options are loaded;
// before that (the opening itself) it is not known, so both.
enum class AskIn { BooksLanguage, BothLanguages };
// Runs a step of opening the database or logging in until the file no longer refuses it: a
// refusal (a lock past the wait of another program's year end or long run, a disk that failed a
// read or had no room) is no damaged file, so what the step left is undone, the error logged
// under ProcName, and the user asked whether to try again; Cancel ends the program without a
// message. Any other database error ends the program through FatalError under ProcName.
void UntilNotLocked(const QString& ProcName, const std::function<void()>& step,
                    const std::function<void()>& undo = {}, AskIn language = AskIn::BooksLanguage);
// Adds the columns, tables and rows the program needs to a file that lacks them.
void UpgradeDatabase();
// For tests: one more step, run last in each pass of the upgrade as the steps of its list are;
// none when empty.
void setLastUpgradeStep(std::function<void()> step);
// The balance-sheet heading (BalanceGroups.GroupNo) of one side for the root account: the
// side's default heading, 500 for assets or 100 for liabilities, which every file has from its
// template, or, when the file no longer has it, the side's first heading by Position; the
// default when the side has no heading at all.
long RootBalanceGroup(bool asset);
// Whether a table or link of that name exists, without regard to case.
bool TableExists(::TableDefs& defs, const QString& name);
// How many characters the TEXT(n) column of the open database holds: n, read from the file's
// own definition, so a box and its column never disagree; 0 for any other column.
int ColumnWidth(const QString& Table, const QString& Column);

// The login dialog: shows it modally and returns its status (0 logged in, 1 cancelled,
// 3 retries exhausted). Set by the main program at start-up and by tests.
using LoginDialog = std::function<int()>;
void setLoginDialog(LoginDialog dialog);

// The settings value that holds the connect text passed when a database is opened (empty by
// default: the file carries no password).
inline constexpr const char* ConnectSetting = "Connect";

// Runs work in one workspace transaction: all of it is committed, or nothing. A database
// error (a file locked past the wait at the begin included) rolls back and comes back as a
// refusal with its critical message, for the window to show, but a damaged file ends the
// program once the work is rolled back (EngineError::Refused); any other exception rolls back
// and is passed on.
Outcome TransactionOutcome(const std::function<void()>& work);

// Runs an UPDATE of a record the window holds (failure on error). A statement that changed no
// row stored nothing, as when another user deleted the record meanwhile: that throws
// DaoError 3167 with a text in the current language, so no caller reports it as saved.
void UpdateRecord(const QString& sql, const QVariantList& parameters);
// The number of that error.
inline constexpr int RecordGone = 3167;

} // namespace modCommon
