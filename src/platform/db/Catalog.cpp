/*
 * Reads the database's catalog from SQLite's schema and from the MSysVp tables: local tables,
 * saved queries, links, relations and indexes. Names are read once and kept under case-folded keys
 * until invalidate(). A table's columns are read on its first lookup and cached. The file of a
 * linked table is attached once per path under a generated schema, and the table's columns are
 * then read from that schema.
 */
#include "platform/db/Catalog.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"

#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

namespace {

// Every name map is keyed this way, so "Members" and "MEMBERS" find the same entry.
QString fold(const QString& name)
{
    return name.toCaseFolded();
}

QString columnText(sqlite3_stmt* st, int i)
{
    // The byte count is passed so text holding a null character stays whole; a NULL column gives
    // an empty string.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                             sqlite3_column_bytes(st, i));
}

QString quoted(const QString& name)
{
    // Each double quote is doubled and the whole is wrapped in quotes: a"b becomes "a""b", so any
    // name can stand as an identifier.
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

int CatalogTable::findColumn(const QString& columnName) const
{
    // Matches without regard to case; gives -1 when no column has the name.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(columnName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList CatalogTable::yesNoWithoutDefault(const QStringList& written) const
{
    QStringList out;
    // Collects the Boolean columns that have no default and that written does not name (compared
    // without regard to case), in column order.
    for (const CatalogColumn& c : columns)
        if (c.type == JetType::Boolean && !c.hasDefault && !written.contains(c.name, Qt::CaseInsensitive))
            out.append(c.name);
    return out;
}

QString CatalogTable::keyGuardPrefix(const QString& table, const QString& column)
{
    // Built from the names as given: table Members and column No give vpreq_Members.No_, and
    // loadTable adds "ins" to look for the insert trigger.
    return QStringLiteral("vpreq_") + table + u'.' + column + u'_';
}

QString CatalogTable::sqlName() const
{
    // Tables in main go by their name alone; attached ones are qualified, as in
    // "vplink0"."Members".
    if (schema == QStringLiteral("main"))
        return quoted(sourceName);
    return quoted(schema) + u'.' + quoted(sourceName);
}

Catalog::Catalog(Connection& connection)
    : m_connection(connection)
{
}

void Catalog::invalidate()
{
    // m_attached is left alone, so files already attached stay attached and are reused by later
    // lookups.
    m_namesLoaded = false;
    m_localTables.clear();
    m_links.clear();
    m_queries.clear();
    m_tables.clear();
}

bool Catalog::isSystemName(const QString& name)
{
    // Both prefixes are compared without regard to case, so these tables are left out of the local
    // table list.
    return name.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive) || name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive);
}

void Catalog::ensureSystemTables()
{
    // Each table is created only if missing, so a repeated call on a database that already has
    // them changes nothing.
    m_connection.exec(
        "CREATE TABLE IF NOT EXISTS MSysVpQueries (Name TEXT PRIMARY KEY COLLATE JETTEXT, SqlText TEXT);"
        "CREATE TABLE IF NOT EXISTS MSysVpLinks (Name TEXT PRIMARY KEY COLLATE JETTEXT, "
        "Connect TEXT, SourceTable TEXT);"
        "CREATE TABLE IF NOT EXISTS MSysVpRelations (Name TEXT PRIMARY KEY COLLATE JETTEXT, "
        "TableName TEXT, ForeignTable TEXT, Attributes INTEGER, Fields TEXT);");
}

void Catalog::loadNames()
{
    if (m_namesLoaded)
        return;
    // Cleared here as well, because a load that threw part way leaves m_namesLoaded false and may
    // have left entries behind.
    m_localTables.clear();
    m_links.clear();
    m_queries.clear();
    bool hasQueries = false, hasLinks = false;
    {
        // Besides listing main's tables, this scan notes whether the query and link tables exist,
        // so the reads below run only when their table is there.
        StatementLease st(m_connection, "SELECT name FROM main.sqlite_schema WHERE type = 'table'");
        while (m_connection.step(st.get())) {
            const QString name = columnText(st.get(), 0);
            if (name.compare(QStringLiteral("MSysVpQueries"), Qt::CaseInsensitive) == 0)
                hasQueries = true;
            if (name.compare(QStringLiteral("MSysVpLinks"), Qt::CaseInsensitive) == 0)
                hasLinks = true;
            if (!isSystemName(name))
                m_localTables.insert(fold(name), name);
        }
    }
    if (hasQueries) {
        StatementLease st(m_connection, "SELECT Name, SqlText FROM MSysVpQueries");
        while (m_connection.step(st.get())) {
            const QString name = columnText(st.get(), 0);
            // The key is folded and the value keeps the stored spelling; a later row with the same
            // folded name replaces the earlier one.
            m_queries.insert(fold(name), {name, columnText(st.get(), 1)});
        }
    }
    if (hasLinks) {
        StatementLease st(m_connection, "SELECT Name, Connect, SourceTable FROM MSysVpLinks");
        while (m_connection.step(st.get())) {
            Link l{columnText(st.get(), 0), columnText(st.get(), 1), columnText(st.get(), 2)};
            m_links.insert(fold(l.name), l);
        }
    }
    // Set only after all three reads have finished, so an exception on the way makes the next call
    // read the names again.
    m_namesLoaded = true;
}

std::shared_ptr<CatalogTable> Catalog::loadTable(const QString& schema, const QString& name)
{
    auto t = std::make_shared<CatalogTable>();
    t->schema = schema;
    t->sourceName = name;
    t->name = name;
    QString createSql;
    {
        // The schema cannot be bound and is quoted into the text. The table name is bound and
        // matched with NOCASE, and sourceName takes the spelling that is stored.
        const QByteArray sql = "SELECT name, sql FROM " + quoted(schema).toUtf8()
            + ".sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
        StatementLease st(m_connection, sql);
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(st.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        // No row means no such table in that schema.
        if (!m_connection.step(st.get()))
            return nullptr;
        t->sourceName = columnText(st.get(), 0);
        createSql = columnText(st.get(), 1);
    }
    // In main the table keeps its stored spelling; in an attached schema it keeps the name asked
    // for, which findTable then replaces with the link's name.
    t->name = schema == QStringLiteral("main") ? t->sourceName : name;
    // AUTOINCREMENT anywhere in the CREATE text marks each primary-key column of type Long as
    // auto-increment.
    const bool autoInc = createSql.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);
    StatementLease st(m_connection, "SELECT name, type, \"notnull\", pk, dflt_value IS NOT NULL FROM pragma_table_info(?1, ?2)");
    const QByteArray n = t->sourceName.toUtf8();
    const QByteArray s = schema.toUtf8();
    sqlite3_bind_text(st.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    while (m_connection.step(st.get())) {
        CatalogColumn c;
        c.name = columnText(st.get(), 0);
        c.type = jetTypeFromDeclared(columnText(st.get(), 1), &c.size);
        c.notNull = sqlite3_column_int(st.get(), 2) != 0;
        c.primaryKey = sqlite3_column_int(st.get(), 3) != 0;
        c.hasDefault = sqlite3_column_int(st.get(), 4) != 0;
        c.autoIncrement = autoInc && c.primaryKey && c.type == JetType::Long;
        // required starts as NOT NULL and is also set below when an insert trigger exists for the
        // column.
        c.required = c.notNull;
        t->columns.append(c);
    }
    {
        // Trigger names are folded on both sides, so the trigger vpreq_Members.No_ins marks column
        // No of Members as required.
        const QByteArray sql = "SELECT name FROM " + quoted(schema).toUtf8() + ".sqlite_schema WHERE type = 'trigger' AND tbl_name = ?1 AND name LIKE 'vpreq%'";
        StatementLease guards(m_connection, sql);
        sqlite3_bind_text(guards.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        QSet<QString> names;
        while (m_connection.step(guards.get()))
            names.insert(columnText(guards.get(), 0).toCaseFolded());
        for (CatalogColumn& c : t->columns)
            if (names.contains((CatalogTable::keyGuardPrefix(t->sourceName, c.name) + QStringLiteral("ins")).toCaseFolded()))
                c.required = true;
    }
    return t;
}

const CatalogTable* Catalog::findTable(const QString& name)
{
    loadNames();
    const QString key = fold(name);
    // A cache hit skips any reading.
    if (auto it = m_tables.find(key); it != m_tables.end())
        return it.value().get();
    std::shared_ptr<CatalogTable> t;
    if (auto local = m_localTables.find(key); local != m_localTables.end()) {
        t = loadTable(QStringLiteral("main"), local.value());
    } else if (auto link = m_links.find(key); link != m_links.end()) {
        // The path comes from the link's DATABASE part. attach() throws for a missing or foreign
        // file, and a source table that is gone throws too, whereas an unknown name only gives
        // nullptr.
        const QString path = pathFromConnect(link->connect);
        const QString schema = attach(path);
        t = loadTable(schema, link->sourceTable);
        if (!t)
            throwUnknownTable(link->sourceTable);
        // The linked table goes by the link's name, not by its source name.
        t->name = link->name;
        t->linked = true;
        t->connect = link->connect;
    }
    // Nothing is cached for an unknown name.
    if (!t)
        return nullptr;
    // Cached under the folded name that was asked for.
    m_tables.insert(key, t);
    return t.get();
}

std::optional<QString> Catalog::findQuery(const QString& name)
{
    loadNames();
    if (auto it = m_queries.find(fold(name)); it != m_queries.end())
        return it->second;
    return std::nullopt;
}

QStringList Catalog::tableNames()
{
    loadNames();
    QStringList names = m_localTables.values();
    for (const Link& l : std::as_const(m_links))
        names.append(l.name);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QList<QPair<QString, QString>> Catalog::queries()
{
    loadNames();
    QList<QPair<QString, QString>> list = m_queries.values();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return list;
}

QList<Catalog::Link> Catalog::links()
{
    loadNames();
    return m_links.values();
}

QList<CatalogRelation> Catalog::relations()
{
    QList<CatalogRelation> list;
    {
        // Gives an empty list when the relations table is absent. Relations are not cached and are
        // read again on every call.
        StatementLease probe(m_connection,
                             "SELECT 1 FROM main.sqlite_schema WHERE name = 'MSysVpRelations'");
        if (!m_connection.step(probe.get()))
            return list;
    }
    StatementLease st(m_connection,
                      "SELECT Name, TableName, ForeignTable, Attributes, Fields FROM MSysVpRelations "
                      "ORDER BY Name");
    while (m_connection.step(st.get())) {
        CatalogRelation r;
        r.name = columnText(st.get(), 0);
        r.table = columnText(st.get(), 1);
        r.foreignTable = columnText(st.get(), 2);
        r.attributes = sqlite3_column_int(st.get(), 3);
        // Fields holds pairs such as "A=B;C=D", which give (A, B) and (C, D). A part without "="
        // gives the whole part on both sides, because left(-1) and mid(0) each return all of it.
        const QStringList pairs = columnText(st.get(), 4).split(u';', Qt::SkipEmptyParts);
        for (const QString& p : pairs) {
            const int eq = int(p.indexOf(u'='));
            r.fields.append({p.left(eq), p.mid(eq + 1)});
        }
        list.append(r);
    }
    return list;
}

QList<CatalogIndex> Catalog::indexes(const QString& table)
{
    QList<CatalogIndex> list;
    const CatalogTable* t = findTable(table);
    // Unknown names and linked tables give an empty list, so the indexes of linked tables are not
    // read.
    if (!t || t->linked)
        return list;
    // One row per indexed column, ordered by index name and then by position; runs of rows with
    // the same index name fold into one entry.
    StatementLease st(m_connection, "SELECT l.name, l.\"unique\", i.name FROM pragma_index_list(?1) AS l, "
                                    "pragma_index_info(l.name) AS i ORDER BY l.name, i.seqno");
    const QByteArray n = t->sourceName.toUtf8();
    sqlite3_bind_text(st.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    while (m_connection.step(st.get())) {
        const QString name = columnText(st.get(), 0);
        if (list.isEmpty() || list.last().name != name)
            list.append({name, {}, sqlite3_column_int(st.get(), 1) != 0});
        list.last().columns.append(columnText(st.get(), 2));
    }
    return list;
}

QString Catalog::pathFromConnect(const QString& connect)
{
    const QStringList parts = connect.split(u';');
    for (const QString& part : parts) {
        const int eq = int(part.indexOf(u'='));
        // The key is trimmed and compared without regard to case: ";DATABASE= /data/books.db"
        // gives /data/books.db. A part starting with "=" is skipped, and an empty result means
        // there was no DATABASE part.
        if (eq > 0 && part.left(eq).trimmed().compare(QStringLiteral("DATABASE"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

QString Catalog::attach(const QString& path)
{
    // The absolute path is the cache key, so relative and absolute spellings of one file share one
    // attachment.
    const QString canonical = QFileInfo(path).absoluteFilePath();
    // The cache is checked before the file, so a path already attached is returned even if its
    // file has gone since.
    if (auto it = m_attached.find(canonical); it != m_attached.end())
        return it.value();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw DaoError(3024, QStringLiteral("Could not find file '%1'.").arg(path));
    // Each attachment takes the next number (vplink0, vplink1, and so on); numbers are not reused.
    const QString schema = QStringLiteral("vplink%1").arg(m_nextAttach++);
    // The path is bound, never written into the statement.
    m_connection.run("ATTACH DATABASE ?1 AS " + schema.toUtf8(), {canonical});
    // The DETACH text is built once for both refusal paths below.
    const QByteArray detach = "DETACH DATABASE " + schema.toUtf8();
    int appId = 0;
    try {
        StatementLease st(m_connection, "PRAGMA " + schema.toUtf8() + ".application_id");
        if (m_connection.step(st.get()))
            appId = sqlite3_column_int(st.get(), 0);
    } catch (const DaoError& e) {
        // The error met is the one told (a failed read a disk error); the file is let go all
        // the same.
        sqlite3_exec(m_connection.handle(), detach.constData(), nullptr, nullptr, nullptr);
        // Only a Damage error becomes the unrecognised-file error; any other error is thrown again
        // as it was.
        if (e.kind() == DaoError::Kind::Damage)
            throwUnrecognised(path);
        throw;
    }
    extern const int VpApplicationId;
    // A file whose application_id differs from VpApplicationId is detached and refused, so only
    // files that carry that id get linked.
    if (appId != VpApplicationId) {
        m_connection.exec(detach);
        throwUnrecognised(path);
    }
    // The file is recorded only after the check has passed, so a refused file is tried again on
    // its next use.
    m_attached.insert(canonical, schema);
    return schema;
}
