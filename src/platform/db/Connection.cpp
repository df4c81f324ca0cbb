#include "platform/db/Connection.h"

#include "platform/db/DBEngine.h"
#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"
#include "platform/db/FailedReads.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqlParser.h"
#include "platform/db/SqlTranslator.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Marks a file as one of our databases ("VPJD").
extern const int VpApplicationId = 0x56504A44;

namespace {

// A byte far beyond SQLite's own lock bytes: shared opens hold a read lock on it, an exclusive
// open a write lock, so an exclusive open and any other open exclude each other.
constexpr off_t OpenLockByte = 0x40001000;

bool lockByte(int fd, off_t byte, short type)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool lockOpen(int fd, bool exclusive)
{
    return lockByte(fd, OpenLockByte, exclusive ? F_WRLCK : F_RDLCK);
}

// The bytes after the open lock carry the holds of Connection::hold.
off_t slotByte(int slot)
{
    return OpenLockByte + 1 + slot;
}

// A name's byte past the slots' bytes; FNV-1a, so every program on the file picks the same one.
off_t nameByte(const QString& name)
{
    constexpr quint64 NameBytes = quint64(1) << 28;
    quint64 hash = 14695981039346656037ULL;
    for (const char c : name.toUtf8()) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return slotByte(Connection::MarkSlots) + off_t(hash % NameBytes);
}

QString utf8(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

} // namespace

Connection::Connection(const QString& path, sqlite3* db, bool readOnly, int lockFd)
    : m_path(path)
    , m_db(db)
    , m_readOnly(readOnly)
    , m_lockFd(lockFd)
    , m_catalog(*this)
    , m_translator(std::make_unique<SqlTranslator>(m_catalog))
{
}

Connection::~Connection()
{
    closeRecordsets();
    for (const RecentStatement& r : m_recentStatements)
        if (r.idle)
            sqlite3_finalize(r.idle);
    for (auto& list : m_statements)
        for (sqlite3_stmt* st : list)
            sqlite3_finalize(st);
    if (m_schemaVersion)
        sqlite3_finalize(m_schemaVersion);
    sqlite3_close_v2(m_db);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

std::unique_ptr<Connection> Connection::open(const QString& path, bool exclusive, bool readOnly)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        throw DaoError(3024, QStringLiteral("Could not find file '%1'.").arg(path));
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    const int fd = ::open(native.constData(), (readOnly && !exclusive ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        throw DaoError(3051, QStringLiteral("The database engine cannot open the file '%1'. It is "
                                            "already opened exclusively by another user, or you need "
                                            "permission to view its data.").arg(path));
    if (!lockOpen(fd, exclusive)) {
        ::close(fd);
        throw DaoError(3045, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
    }
    sqlite3* db = nullptr;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(native.constData(), &db, flags, FailedReads::Vfs());
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        ::close(fd);
        throw DaoError(3051, QStringLiteral("The database engine cannot open the file '%1'.").arg(path));
    }
    std::unique_ptr<Connection> c(new Connection(info.absoluteFilePath(), db, readOnly, fd));
    // Each step that fails gives its own error (a lock, a failed read a disk error); only a file
    // read whole whose mark is not ours is no database of ours.
    int appId = 0;
    try {
        c->configure();
        StatementLease st(*c, "PRAGMA application_id");
        if (c->step(st.get()))
            appId = sqlite3_column_int(st.get(), 0);
    } catch (const DaoError& e) {
        if (e.kind() == DaoError::Kind::Damage)
            throwUnrecognised(path);
        throw;
    }
    if (appId != VpApplicationId)
        throwUnrecognised(path);
    return c;
}

bool Connection::hold(int slot, bool exclusive)
{
    if (slot < 0 || slot >= MarkSlots || m_lockFd < 0)
        return false;
    return lockByte(m_lockFd, slotByte(slot), exclusive ? F_WRLCK : F_RDLCK);
}

void Connection::letGo(int slot)
{
    if (slot >= 0 && slot < MarkSlots && m_lockFd >= 0)
        lockByte(m_lockFd, slotByte(slot), F_UNLCK);
}

bool Connection::holdName(const QString& name, bool exclusive)
{
    if (m_lockFd < 0)
        return false;
    return lockByte(m_lockFd, nameByte(name), exclusive ? F_WRLCK : F_RDLCK);
}

void Connection::letGoName(const QString& name)
{
    if (m_lockFd >= 0)
        lockByte(m_lockFd, nameByte(name), F_UNLCK);
}

void Connection::create(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        throw DaoError(3204, QStringLiteral("Database already exists."));
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    // Readable by its owner only: the file holds the congregation's money and members.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DaoError(3044, QStringLiteral("'%1' is not a valid path.").arg(path));
    ::close(fd);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE, FailedReads::Vfs()) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DaoError(3044, QStringLiteral("'%1' is not a valid path.").arg(path));
    }
    const QByteArray init = "PRAGMA journal_mode=DELETE; PRAGMA application_id=" + QByteArray::number(VpApplicationId)
        + "; PRAGMA user_version=1;";
    char* err = nullptr;
    const int rc = sqlite3_exec(db, init.constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        throw DaoError(3044, QStringLiteral("'%1' is not a valid path.").arg(path));
}

void Connection::configure()
{
    sqlite3_extended_result_codes(m_db, 1);
    // Double-quoted words are names, never text, in what we hand to SQLite.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(m_db, DBEngine::LockWait());
    registerJetFunctionsWithMode(m_db, &m_failOnError);
    // Rollback journal and full syncs: a committed posting survives a crash, also on a shared
    // disk. The journal file is kept between commits and its header zeroed (and synced) to end
    // one: as safe as deleting it, and a posting costs no file creation and removal (about a
    // fifth less time per commit). A journal grown by a large transaction is cut back to 2 MB.
    // The page cache is sized for the grouped reports rather than to hold the file: they read an
    // account's lines in index order and look up each line's date by its transaction number, so
    // that index must stay cached (25 MB for a million transactions; with 8 MB the trial balance
    // of a million takes twice as long). SQLite also sorts that much in one piece before it
    // merges, and beyond the processor's caches a bigger piece sorts slower: a sort of the whole
    // ledger of a million transactions takes a quarter to two fifths longer than with 8 MB, while
    // at a hundred thousand everything runs faster. A sort bigger than that is cut into pieces
    // that up to four threads sort at once. Temporary storage stays SQLite's own: held in
    // memory, its sorter gives every row its own allocation, which costs a grouped report over
    // the ledger a third of its time.
    exec("PRAGMA journal_mode=PERSIST; PRAGMA journal_size_limit=2097152; PRAGMA synchronous=FULL; "
         "PRAGMA cache_size=-32768; PRAGMA threads=4; PRAGMA foreign_keys=ON; PRAGMA recursive_triggers=OFF;");
}

// ---- statements -------------------------------------------------------------------------

sqlite3_stmt* Connection::acquire(const QByteArray& sql)
{
    requireTransaction();
    FailedReads::Forget();
    sqlite3_stmt* st = nullptr;
    for (RecentStatement& r : m_recentStatements)
        if (r.idle && r.sql.constData() == sql.constData() && r.sql.size() == sql.size()) {
            st = std::exchange(r.idle, nullptr);
            break;
        }
    if (!st) {
        auto it = m_statements.find(sql);
        if (it != m_statements.end() && !it->isEmpty())
            st = it->takeLast();
    }
    if (!st) {
        const int rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            raise(rc);
        }
        if (!st)
            throw DaoError(3129, QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', "
                                                "'PROCEDURE', 'SELECT', or 'UPDATE'."));
    }
    shareRead(sql, st);
    return st;
}

void Connection::release(sqlite3_stmt* st, const QByteArray& sql)
{
    if (!st)
        return;
    // Bindings stay: every use binds all its parameters again, and SQLite reuses their buffers.
    sqlite3_reset(st);
    for (RecentStatement& r : m_recentStatements)
        if (!r.idle && r.sql.constData() == sql.constData() && r.sql.size() == sql.size()) {
            r.idle = st;
            return;
        }
    // The slot taken over hands the statement it held to the pool.
    RecentStatement& slot = m_recentStatements[m_nextStatement];
    m_nextStatement = (m_nextStatement + 1) % Recent;
    sqlite3_stmt* previous = std::exchange(slot.idle, st);
    const QByteArray previousSql = std::exchange(slot.sql, sql);
    if (!previous)
        return;
    auto& list = m_statements[previousSql];
    if (list.size() < 2 && m_statements.size() < 500)
        list.append(previous);
    else
        sqlite3_finalize(previous);
}

StatementSavepoint::StatementSavepoint(Connection& connection, bool active)
    : m_connection(connection), m_active(active)
{
    if (m_active)
        m_connection.exec("SAVEPOINT vp_statement");
}

void StatementSavepoint::commit()
{
    if (m_active)
        m_connection.exec("RELEASE vp_statement");
    m_active = false;
}

StatementSavepoint::~StatementSavepoint()
{
    if (m_active)
        sqlite3_exec(m_connection.handle(), "ROLLBACK TO vp_statement; RELEASE vp_statement", nullptr, nullptr, nullptr);
}

void Connection::exec(const QByteArray& sql)
{
    requireTransaction();
    closeRead();
    FailedReads::Forget();
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        raise(rc);
}

long Connection::run(const QByteArray& sql, const QVariantList& values)
{
    StatementLease st(*this, sql);
    for (int i = 0; i < values.size(); ++i)
        bindValue(st.get(), i + 1, values[i], JetType::Unknown);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raise(rc);
    return long(sqlite3_changes(m_db));
}

bool Connection::step(sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        raise(rc, QString::fromUtf8(sqlite3_sql(statement)));
    return false;
}

bool Connection::isKeyColumn(const QString& table, const QString& column)
{
    try {
        const CatalogTable* t = m_catalog.findTable(table);
        const int i = t ? t->findColumn(column) : -1;
        return i >= 0 && t->columns[i].primaryKey;
    } catch (const DaoError&) {
        return false;
    }
}

void Connection::throwNullKey()
{
    throw DaoError(3058, QStringLiteral("Index or primary key cannot contain a Null value."));
}

void Connection::raise(int rc, const QString& context)
{
    // SQLite reports a read the system failed (EIO) as a damaged file: it is a disk error (3043),
    // and, as after any I/O error, the transaction is in doubt (checkLoss).
    rc = FailedReads::Classify(rc);
    try {
        throwError(rc, context);
    } catch (const DaoError& e) {
        if (m_level > 0)
            checkLoss(rc, e);
        throw;
    }
}

void Connection::checkLoss(int rc, const DaoError& error)
{
    // SQLite may have rolled the whole transaction back itself. After a full disk, an I/O
    // error or a lack of memory it may also have kept it, in a state nobody can vouch for:
    // it goes too rather than be committed later.
    const int primary = rc & 0xff;
    if (sqlite3_get_autocommit(m_db) || primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_NOMEM)
        loseTransaction(error);
}

void Connection::throwError(int rc, const QString& context)
{
    const QString msg = utf8(sqlite3_errmsg(m_db));
    const int primary = rc & 0xff;
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        throw DaoError(3022, QStringLiteral(
            "The changes you requested to the table were not successful because they would create "
            "duplicate values in the index, primary key, or relationship. Change the data in the field "
            "or fields that contain duplicate data, remove the index, or redefine the index to permit "
            "duplicate entries and try again."));
    case SQLITE_CONSTRAINT_NOTNULL: {
        // "NOT NULL constraint failed: Table.Column"
        const QString name = msg.section(u':', 1).trimmed();
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString column = name.mid(dot + 1);
        if (isKeyColumn(name.left(qMax<qsizetype>(dot, 0)), column))
            throwNullKey();
        throw DaoError(3314, QStringLiteral("You must enter a value in the '%1' field.").arg(column));
    }
    case SQLITE_CONSTRAINT_CHECK:
        if (msg.contains(QStringLiteral("vplen")))
            throw DaoError(3163, QStringLiteral("The field is too small to accept the amount of data you "
                                                "attempted to add. Try inserting or pasting less data."));
        throw DaoError(3317, QStringLiteral("One or more values are prohibited by the validation rule set "
                                            "for the table."));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        foreignKeyFailure(context);
    case SQLITE_CONSTRAINT_TRIGGER:
        if (msg.startsWith(QStringLiteral("vp3201:")))
            throw DaoError(3201, QStringLiteral("You cannot add or change a record because a related record "
                                                "is required in table '%1'.").arg(msg.mid(7)));
        if (msg.startsWith(QStringLiteral("vp3200:")))
            throw DaoError(3200, QStringLiteral("The record cannot be deleted or changed because table '%1' "
                                                "includes related records.").arg(msg.mid(7)));
        if (msg.startsWith(QStringLiteral("vp3058:")))
            throwNullKey();
        // A rule of the file's own that refused the row: never taken for a duplicate key.
        throw DaoError(3317, QStringLiteral("One or more values are prohibited by the validation rule '%1' set for "
                                            "the table.").arg(msg));
    default:
        break;
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DaoError(3260, QStringLiteral("Could not update; currently locked by another session on "
                                            "this machine."));
    case SQLITE_READONLY:
        throw DaoError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throwUnrecognised(damagedFile());
    case SQLITE_FULL:
    case SQLITE_TOOBIG:
        throw DaoError(3035, QStringLiteral("System resource exceeded."));
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        throw DaoError(3043, QStringLiteral("Disk or network error."));
    case SQLITE_NOMEM:
        throw DaoError(7, QStringLiteral("Out of memory"));
    case SQLITE_INTERRUPT:
        throw DaoError(3059, QStringLiteral("Operation canceled by user."));
    case SQLITE_CONSTRAINT:
        throw DaoError(3022, QStringLiteral("The changes you requested to the table were not successful "
                                            "because they would create duplicate values in the index, "
                                            "primary key, or relationship."));
    default:
        break;
    }
    if (msg.startsWith(QStringLiteral("no such column")))
        throw DaoError(3061, QStringLiteral("Too few parameters. Expected 1."));
    if (msg.startsWith(QStringLiteral("no such table")))
        throwUnknownTable(msg.section(u':', 1).trimmed());
    if (msg.startsWith(QStringLiteral("ambiguous column")))
        throw DaoError(3079, QStringLiteral("The specified field '%1' could refer to more than one table "
                                            "listed in the FROM clause of your SQL statement.")
                                 .arg(msg.section(u':', 1).trimmed()));
    if (msg.startsWith(QStringLiteral("no such function")))
        throw DaoError(3085, QStringLiteral("Undefined function '%1' in expression.").arg(msg.section(u':', 1).trimmed()));
    if (msg.contains(QStringLiteral("already exists")))
        throw DaoError(3010, msg);
    if (msg == QStringLiteral("Overflow") || msg == QStringLiteral("integer overflow"))
        throw DaoError(6, QStringLiteral("Overflow"));
    if (msg == QStringLiteral("Invalid procedure call or argument"))
        throw DaoError(5, msg);
    if (msg.contains(QStringLiteral("Division by zero")))
        throw DaoError(11, QStringLiteral("Division by zero"));
    if (msg.contains(QStringLiteral("mismatch")))
        throw DaoError(3464, QStringLiteral("Data type mismatch in criteria expression."));
    if (msg.contains(QStringLiteral("misuse of aggregate")) || msg.contains(QStringLiteral("GROUP BY")))
        throw DaoError(3122, QStringLiteral("You tried to execute a query that does not include the "
                                            "specified expression as part of an aggregate function."));
    if (msg.contains(QStringLiteral("syntax error")) || msg.contains(QStringLiteral("SELECTs to the left and right")))
        throw DaoError(3075, QStringLiteral("Syntax error in query expression (%1).").arg(msg));
    throw DaoError(3000, QStringLiteral("Reserved error (%1); there is no message for this error.").arg(msg));
}

QString Connection::damagedFile()
{
    // Schemas 0 and 1 are the main file and the temporary one; linked files follow.
    for (int i = 2; const char* schema = sqlite3_db_name(m_db, i); ++i)
        if (!linkedFileSound(schema))
            return utf8(sqlite3_db_filename(m_db, schema));
    return m_path;
}

bool Connection::linkedFileSound(const char* schema)
{
    const QByteArray quoted = '"' + QByteArray(schema).replace('"', "\"\"") + '"';
    // The first value of a pragma on that file; false when SQLite found the file damaged. A
    // failure that says nothing of its bytes (a read the disk failed, a lock) is raised as what
    // it is: which file is damaged is not known then, and no file is named for it.
    const auto firstValue = [&](const QByteArray& pragma, QByteArray& value) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(m_db, ("PRAGMA " + quoted + '.' + pragma).constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            return true;
        rc = FailedReads::Classify(rc);
        if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
            return false;
        throwError(rc, QString());
    };
    // Its mark first (a file overwritten since it was linked fails there), then its pages.
    QByteArray value;
    if (!firstValue("application_id", value) || value.toInt() != VpApplicationId)
        return false;
    return firstValue("quick_check(1)", value) && value == "ok";
}

// ---- translations -----------------------------------------------------------------------

void Connection::checkSchema()
{
    requireTransaction();
    // Inside our own transaction nobody else can change the schema: its begin read the version
    // once the file was ours, and our own changes reset it. Nor inside a read transaction once
    // it has read the file.
    if ((m_level > 0 || (m_readOpen && m_readSchemaKnown)) && m_knownSchema >= 0)
        return;
    // In a read scope the version is read inside its read transaction, which then holds the
    // schema as read: its first statement cannot meet a change made just before it.
    if (m_readers > 0 && m_level == 0)
        openRead();
    readSchema();
}

void Connection::readSchema()
{
    if (!m_schemaVersion) {
        if (sqlite3_prepare_v3(m_db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                               &m_schemaVersion, nullptr) != SQLITE_OK)
            raise(sqlite3_errcode(m_db));
    }
    const int rc = sqlite3_step(m_schemaVersion);
    if (rc != SQLITE_ROW) {
        sqlite3_reset(m_schemaVersion);
        raise(rc);
    }
    const int version = sqlite3_column_int(m_schemaVersion, 0);
    sqlite3_reset(m_schemaVersion);
    m_readSchemaKnown = m_readOpen;
    if (version != m_knownSchema) {
        m_knownSchema = version;
        for (auto& map : m_translations)
            map.clear();
        m_recentTranslations = {};
        m_criteria.clear();
        m_catalog.invalidate();
    }
}

std::shared_ptr<const Translation> Connection::translate(const QString& sql, bool dynaset)
{
    const int mode = (dynaset ? 2 : 0) + (m_failOnError ? 1 : 0);
    for (const RecentTranslation& r : m_recentTranslations)
        if (r.translation && r.mode == mode && r.sql.constData() == sql.constData() && r.sql.size() == sql.size())
            return r.translation;
    auto& cache = m_translations[mode];
    std::shared_ptr<const Translation> t;
    if (auto it = cache.find(sql); it != cache.end()) {
        t = it.value();
    } else {
        t = std::make_shared<Translation>(m_translator->translate(sql, dynaset, m_failOnError));
        if (t->ddl)
            return t;
        if (cache.size() > 2000)
            cache.clear();
        cache.insert(sql, t);
    }
    m_recentTranslations[m_nextTranslation] = {sql, mode, t};
    m_nextTranslation = (m_nextTranslation + 1) % Recent;
    return t;
}

QByteArray Connection::criteriaSql(const QString& criteria, const QList<OutputColumn>& columns)
{
    QStringList names;
    for (const OutputColumn& c : columns)
        names.append(c.name);
    const QString key = names.join(u'\x01') + u'\x02' + criteria;
    if (auto it = m_criteria.find(key); it != m_criteria.end())
        return it.value();
    const QByteArray sql = m_translator->translateCriteria(criteria, columns);
    m_criteria.insert(key, sql);
    return sql;
}
