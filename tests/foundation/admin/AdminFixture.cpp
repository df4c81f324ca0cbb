/*
 * Runs a query as a snapshot and collects the first field of every row as text; count is the
 * number of those rows.
 */
#include "AdminFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

QStringList AdminFixture::column(const QString& sql)
{
    std::shared_ptr<Recordset> rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->Fields(0).asString();
    return out;
}

int AdminFixture::count(const QString& sql)
{
    return int(column(sql).size());
}
