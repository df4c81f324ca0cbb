#pragma once

#include "platform/db/Catalog.h"
#include "platform/db/DaoError.h"
#include "platform/db/SqlTranslator.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct RecordsetData;
class SqlTranslator;

// The SQLite connection of one open database: statements, translations, catalog, locking and
// the mapping of SQLite's errors to the engine's numbers.
class Connection
{
public:
    ~Connection();

    // Opens an existing file of ours (3024, 3343, 3045, 3051 otherwise).
    static std::unique_ptr<Connection> open(const QString& path, bool exclusive, bool readOnly);
    // Makes a new empty file of ours, readable by its owner only (3204 when it exists).
    static void create(const QString& path);

    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }
    Catalog& catalog() { return m_catalog; }
    bool readOnly() const { return m_readOnly; }

    // A prepared statement from the cache (or freshly prepared); give it back with release().
    sqlite3_stmt* acquire(const QByteArray& sql);
    void release(sqlite3_stmt* statement, const QByteArray& sql);
    // Runs statements without results (schema work, pragmas); raises on failure.
    void exec(const QByteArray& sql);
    // Runs a statement with bound values to its end; returns the rows changed.
    long run(const QByteArray& sql, const QVariantList& values = {});
    // Steps a statement: true for a row, false at its end; any other result is raised, so that
    // no failed step (a failed read among them) passes for the end of the rows.
    bool step(sqlite3_stmt* statement);
    // Raises the DaoError that matches SQLite's last error; `context` is the SQL text that failed.
    // Inside a transaction, an error that ended it (or a full disk, an I/O error or a lack of
    // memory, after which its state is not known) leaves it lost, see transactionLost().
    [[noreturn]] void raise(int rc, const QString& context = QString());

    // An advisory hold on the file in slot 0..MarkSlots-1, seen by every connection to the file in
    // this or another process and let go when the connection closes or its process ends: shared
    // holds go together, an exclusive one stands alone. False when another connection's hold is
    // in the way; a connection may change its own hold from one kind to the other.
    static constexpr int MarkSlots = 16;
    bool hold(int slot, bool exclusive);
    void letGo(int slot);
    // The same kind of hold named by a text (a record's key) instead of a slot: the name picks
    // one of 2^28 bytes past the slots, so two names share a byte, and keep each other out,
    // only by a rare chance.
    bool holdName(const QString& name, bool exclusive);
    void letGoName(const QString& name);

    // Whether rows breaking a rule fail the statement (dbFailOnError) or are skipped.
    bool failOnError() const { return m_failOnError; }
    void setFailOnError(bool on) { m_failOnError = on; }

    // Translations of statement texts, kept until the schema changes.
    std::shared_ptr<const Translation> translate(const QString& sql, bool dynaset);
    // FindFirst criteria over a recordset's columns: a SELECT of one truth value with each column
    // bound as ?(index+1).
    QByteArray criteriaSql(const QString& criteria, const QList<OutputColumn>& columns);
    // Checks whether the file's schema changed since the last look (also by other
    // connections) and drops what depends on it.
    void checkSchema();

    // Action statements and recordsets.
    void execute(const QString& sql, const QVariantList& parameters, int options);
    // Deletes every row of `table` but those `keepCondition` holds for, when most rows go: the
    // kept rows are set aside, the table emptied in one step and the kept rows put back with
    // their rowids, so the cost follows the kept rows, not the deleted ones. Foreign keys are not
    // enforced meanwhile, so nothing cascades: rows of another table left referring to deleted
    // rows fail it (3200) and nothing changes. A table with relations kept by triggers loses
    // its other rows one by one instead, each deletion acting as its relations say.
    void deleteAllExcept(const QString& table, const QString& keepCondition, const QVariantList& parameters);
    long recordsAffected() const { return m_recordsAffected; }
    // onDemand: an updatable dynaset reads its rows as they are reached (see dbRowsOnDemand).
    std::shared_ptr<RecordsetData> openRecordset(const QString& source, const QVariantList& parameters,
                                                 int type, bool onDemand = false);
    // Fills a recordset's rows by running its statement.
    void fetch(RecordsetData& data);
    // Reads the next row of a forward-only recordset into its one row, or empties its rows at
    // the end.
    void stepStream(RecordsetData& data);
    // Reads the first page of a recordset read on demand and, when the page is full, counts
    // its rows with countSql; the others stay to be read.
    void fetchFirstRows(RecordsetData& data, const QByteArray& countSql);
    // Reads the rows [from, from + count) of a recordset read on demand and returns how many
    // came; rows its statement no longer reaches count as deleted.
    long fetchRows(RecordsetData& data, long from, long count);
    // Reads every row of a recordset read on demand that is not read yet, placing the rows it
    // does not hold yet in order into the places not read yet.
    void fetchRemainingByKey(RecordsetData& data);

    // Counts every change made through this connection; dynaset rows read before a change
    // are read again.
    quint64 changeCount() const { return m_changeCount; }
    void noteChange() { ++m_changeCount; }
    // SQLite's data version: changes when another connection commits to the file.
    qint64 dataVersion();

    // Workspace transactions: level 1 is a transaction, deeper levels are savepoints.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionLevel() const { return m_level; }
    // Whether the transaction of the open levels was rolled back whole by an error, SQLite's
    // own rollback included: all its work is gone. Until every level is rolled back, each
    // commit, each new level and each statement is refused with transactionLostError(), so
    // nothing runs outside a transaction the caller believes open; a rollback only counts the
    // level down.
    bool transactionLost() const { return m_lost; }
    DaoError transactionLostError() const;
    // Read scopes (ReadScope): while one stands and no workspace transaction runs, the SELECTs
    // share one read transaction. Any other statement ends it first and runs as it would
    // without it; the next SELECT begins another.
    void beginRead();
    void endRead();

    // Definitions kept in the file.
    // A relation made with its child table (`nativeKey`) is a foreign key of that table; one
    // appended later is kept by triggers.
    void addRelation(const CatalogRelation& relation, bool nativeKey = false);
    void dropRelation(const QString& name);
    void addLink(const QString& name, const QString& connect, const QString& sourceTable);
    void relink(const QString& name, const QString& connect);
    void saveQuery(const QString& name, const QString& sql, bool replace);
    void deleteQuery(const QString& name);
    void dropTable(const QString& name);
    void definitionsChanged();
    // Makes a table refuse Null in every column of its primary key (3058), as the tables this
    // engine makes do; for files whose tables were made before that. Rows already there are
    // left as they are.
    void requireKeyParts(const QString& table);

    // Recordsets open on this connection, closed with it.
    void registerRecordset(const std::shared_ptr<RecordsetData>& data);
    void closeRecordsets();

private:
    Connection(const QString& path, sqlite3* db, bool readOnly, int lockFd);
    void configure();
    void executeDdl(const struct Statement& statement);
    void createTable(const Statement& statement);
    void addColumn(const Statement& statement);
    void dropColumn(const Statement& statement);
    void addConstraint(const Statement& statement);
    void dropConstraint(const Statement& statement);
    void createIndex(const Statement& statement);
    void guardKeyColumns(const CatalogTable& table, const QStringList& columns);
    void createRelationTriggers(const CatalogRelation& relation);
    bool isUniqueKey(const QString& table, const QStringList& columns);
    bool dropForeignKey(const CatalogRelation& relation);
    [[noreturn]] void foreignKeyFailure(const QString& sql);
    // Whether the column belongs to the table's primary key (false when either is unknown).
    bool isKeyColumn(const QString& table, const QString& column);
    [[noreturn]] static void throwNullKey();
    QString columnDefinition(const struct ColumnDef& column, bool inCreate);
    void executeCrosstab(RecordsetData& data, const Translation& t);
    // A table whose rows refer to rows of `table` that are not there; empty when none.
    QString referringTable(const QString& table);
    // Whether triggers (relations the engine keeps itself) act on rows of `table`.
    bool hasTriggers(const QString& table);
    // Reads the file's schema version and, when it changed, drops what was made from the old one.
    void readSchema();
    // The read transaction of the read scopes: begun before a SELECT, ended before anything else.
    void shareRead(const QByteArray& sql, sqlite3_stmt* statement);
    void openRead();
    void closeRead();
    // The error SQLite's code stands for, thrown; a code after a failed read already classified
    // (FailedReads::Classify).
    [[noreturn]] void throwError(int rc, const QString& context);
    // The file SQLite found damaged: a linked file when one is, else the main file.
    QString damagedFile();
    // Whether a linked file (by its schema) carries our mark and its pages are whole.
    bool linkedFileSound(const char* schema);
    // After a failed statement inside a transaction: whether the transaction is gone.
    void checkLoss(int rc, const DaoError& error);
    // The transaction is given up after `cause`: rolled back whole if SQLite has not done so.
    void loseTransaction(const DaoError& cause);
    // Refuses any statement while the levels' transaction is lost.
    void requireTransaction();

    QString m_path;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    int m_lockFd = -1;
    Catalog m_catalog;
    std::unique_ptr<SqlTranslator> m_translator;
    QHash<QByteArray, QList<sqlite3_stmt*>> m_statements;
    QHash<QString, std::shared_ptr<const Translation>> m_translations[4]; // by dynaset/fail mode
    // The last few statement texts used, found by the address of their text: a statement run
    // again and again (a run of inserts) is found without hashing its text. Holding the text
    // keeps its address from being reused for another.
    struct RecentTranslation
    {
        QString sql;
        int mode = 0;
        std::shared_ptr<const Translation> translation;
    };
    struct RecentStatement
    {
        QByteArray sql;
        sqlite3_stmt* idle = nullptr;
    };
    static constexpr int Recent = 4;
    std::array<RecentTranslation, Recent> m_recentTranslations;
    std::array<RecentStatement, Recent> m_recentStatements;
    int m_nextTranslation = 0;
    int m_nextStatement = 0;
    QHash<QString, QByteArray> m_criteria;
    sqlite3_stmt* m_schemaVersion = nullptr;
    int m_knownSchema = -1;
    bool m_failOnError = true;
    long m_recordsAffected = 0;
    quint64 m_changeCount = 0;
    int m_level = 0;
    bool m_lost = false;
    int m_lostNumber = 0;
    QString m_lostCause;
    int m_readers = 0;
    bool m_readOpen = false;
    bool m_readSchemaKnown = false; // the schema was checked inside the open read transaction
    QList<std::weak_ptr<RecordsetData>> m_recordsets;
};

// Gives a cached statement back to its connection when leaving scope.
class StatementLease
{
public:
    StatementLease(Connection& connection, const QByteArray& sql)
        : m_connection(connection), m_sql(sql), m_statement(connection.acquire(sql)) {}
    ~StatementLease() { m_connection.release(m_statement, m_sql); }
    StatementLease(const StatementLease&) = delete;
    StatementLease& operator=(const StatementLease&) = delete;
    sqlite3_stmt* get() const { return m_statement; }

private:
    Connection& m_connection;
    QByteArray m_sql;
    sqlite3_stmt* m_statement;
};

// A savepoint around a multi-step statement so that it is all or nothing: rolled back when
// left without commit().
class StatementSavepoint
{
public:
    StatementSavepoint(Connection& connection, bool active = true);
    ~StatementSavepoint();
    StatementSavepoint(const StatementSavepoint&) = delete;
    StatementSavepoint& operator=(const StatementSavepoint&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_active;
};
