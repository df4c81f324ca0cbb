#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

#include <QFile>
#include <gtest/gtest.h>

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
    QFile::remove(target);
    if (!QFile::copy(templateFile(), target))
        ADD_FAILURE() << "cannot copy the template " << templateFile().toStdString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void TemplateDatabase::open(const QString& path, const QDate& workDate)
{
    modCommon::setLoginDialog([workDate] {
        if (CurrentUser.LogIn(QStringLiteral("ADMIN"), adminPassword()) != 0)
            return 1;
        WorkCalendar.setCurrentDate(workDate);
        return 0;
    });
    modCommon::OpenDatabases(path);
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
        out << cells.join(u'|');
    }
    return out;
}
