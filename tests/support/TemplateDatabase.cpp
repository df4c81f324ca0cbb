/*
 * Prepares the tests' template database once per test program. It copies the build's template into
 * a temporary folder and, when ADMIN's stored hash verifies, replaces it over a plain SQLite
 * connection with a minimum-cost hash. TemplateDatabase then copies that prepared file into each
 * test's program folder and opens it through modCommon with a log-in hook for ADMIN. rows() reads
 * query results back as text.
 */
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>

namespace {

// ADMIN's initial password hashed at the lowest cost the hash allows; verifying it reads the
// cost from the stored text, so the program's own check accepts it.
QString cheapHash(const QString& password)
{
    if (sodium_init() < 0)
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0)
        return QString();
    return QString::fromLatin1(out);
}

// The users' names compare under the program's own collation, which a plain connection does not
// have; ADMIN's row is found by its rowid instead.
qint64 adminRow(sqlite3* db, QString* stored)
{
    sqlite3_stmt* st = nullptr;
    qint64 row = 0;
    // Every row is scanned, and the last one named ADMIN wins; rowid 0 stays as "not found" when
    // none matches or the query cannot be prepared.
    if (sqlite3_prepare_v2(db, "SELECT rowid, Name, [Password] FROM Users", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == "ADMIN") {
                row = sqlite3_column_int64(st, 0);
                if (stored)
                    *stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            }
    sqlite3_finalize(st);
    return row;
}

bool storeAdminPassword(const QString& path, const QString& stored)
{
    sqlite3* db = nullptr;
    bool done = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    const qint64 row = done ? adminRow(db, nullptr) : 0;
    sqlite3_stmt* st = nullptr;
    // Each step runs only when all steps before it succeeded; a change count of exactly 1 confirms
    // that the one ADMIN row was rewritten.
    done = done && row != 0
        && sqlite3_prepare_v2(db, "UPDATE Users SET [Password] = ?1 WHERE rowid = ?2", -1, &st, nullptr) == SQLITE_OK;
    const QByteArray text = stored.toLatin1();
    done = done && sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK
        && sqlite3_bind_int64(st, 2, row) == SQLITE_OK;
    done = done && sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return done;
}

QString storedAdminPassword(const QString& path)
{
    sqlite3* db = nullptr;
    QString stored;
    // Opened read-only; an empty result means the file could not be opened or holds no ADMIN row.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        adminRow(db, &stored);
    sqlite3_close_v2(db);
    return stored;
}

// The build's template as the tests use it, made once per test program: a full-cost hash makes
// every log-in of every test pay for it. Only a stored hash that verifies is replaced, so a
// template built wrong still fails the tests that open it.
QString testTemplate()
{
    // Function statics: the folder lives until the program ends, and the lambda runs once, on the
    // first call.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString copy = dir.filePath(QStringLiteral("DirAzuz.mty"));
        // When the copy fails, tests fall back to copying the build's template itself, with its
        // full-cost hash.
        if (!QFile::copy(TemplateDatabase::templateFile(), copy))
            return TemplateDatabase::templateFile();
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        const QString password = TemplateDatabase::adminPassword().toUpper();
        const QString stored = storedAdminPassword(copy);
        if (stored.isEmpty())
            ADD_FAILURE() << "cannot read ADMIN's password in " << copy.toStdString();
        else if (PasswordHash::verify(stored, password)) {
            const QString cheap = cheapHash(password);
            if (cheap.isEmpty() || !storeAdminPassword(copy, cheap))
                ADD_FAILURE() << "cannot store the test password in " << copy.toStdString();
        }
        return copy;
    }();
    return path;
}

} // namespace

TemplateDatabase::TemplateDatabase(const QDate& workDate)
    : m_path(copyTemplate(m_folder.filePath(QStringLiteral("Dirazuz.mdb"))))
{
    open(m_path, workDate);
}

TemplateDatabase::~TemplateDatabase() = default;

QString TemplateDatabase::templateFile()
{
    return QStringLiteral(VP_TEMPLATE_FILE);
}

QString TemplateDatabase::adminPassword()
{
    return QStringLiteral(VP_ADMIN_INITIAL_PASSWORD);
}

QString TemplateDatabase::copyTemplate(const QString& target)
{
    // QFile::copy does not overwrite an existing file, so any earlier file at target is removed
    // first; the permissions are then set so the copy is writable whatever the source's were.
    QFile::remove(target);
    if (!QFile::copy(testTemplate(), target))
        ADD_FAILURE() << "cannot copy the template " << testTemplate().toStdString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void TemplateDatabase::open(const QString& path, const QDate& workDate)
{
    // The hook captures workDate by value; it returns 1 when ADMIN's log-in fails and 0 once the
    // work date is set.
    modCommon::setLoginDialog([workDate] {
        if (CurrentUser.LogIn(QStringLiteral("ADMIN"), adminPassword()) != 0)
            return 1;
        WorkCalendar.setCurrentDate(workDate);
        return 0;
    });
    modCommon::OpenDatabases(path);
    // The YearStart option's text goes through vb::Val and a cast to short, so the text "3"
    // becomes month 3.
    WorkCalendar.setFirstMonthOfFinYear(short(vb::Val(AppOptions.Item(QStringLiteral("YearStart")).OptValue().toString())));
}

QStringList TemplateDatabase::rows(const QString& sql, const QVariantList& parameters)
{
    auto rs = MainDatabase->OpenRecordset(sql, parameters, dbOpenSnapshot);
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->FieldCount(); ++i)
            cells << rs->Fields(i).asString();
        // A row with the fields 002.001 and Bank becomes "002.001|Bank"; a query with no rows
        // gives an empty list.
        out << cells.join(u'|');
    }
    return out;
}
