#include "BooksGenerator.h"

#include "BenchMainGui.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include <QDate>
#include <memory>

namespace BooksGenerator {

QString AccNo(int group, int minor)
{
    return QStringLiteral("%1.%2").arg(group, 3, 10, QLatin1Char('0')).arg(minor, 3, 10, QLatin1Char('0'));
}

void Fill(const Shape& shape)
{
    MainWorkspace->BeginTrans();
    const QString account = QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                           "AssetGroup, LiabilityGroup, DepartmentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)");
    MainDatabase->Execute(account, {QStringLiteral("001.000"), 1, false, 1, 0, QStringLiteral("Ledger"), 1, 1}, dbFailOnError);
    for (int g = 2; g < 2 + shape.groups; ++g) {
        const bool balanceSheet = g < 12;
        MainDatabase->Execute(account,
                              {AccNo(g, 0), balanceSheet ? 2 : 3, true, g, 0, QStringLiteral("Group %1").arg(g),
                               balanceSheet ? 500 : 0, balanceSheet ? 100 : 0},
                              dbFailOnError);
        for (int m = 1; m <= shape.accountsPerGroup; ++m)
            MainDatabase->Execute(account,
                                  {AccNo(g, m), balanceSheet ? (m == 1 ? 110 : 100) : 3, false, g, m,
                                   QStringLiteral("Account %1 of group %2").arg(m).arg(g), balanceSheet ? 500 : 0,
                                   balanceSheet ? 100 : 0},
                                  dbFailOnError);
    }
    const QString header = QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, Status) VALUES (?, ?, 'J', ?, 'R')");
    const QString line = QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    const int accounts = shape.groups * shape.accountsPerGroup;
    const QDate first(2021, 3, 1);
    for (int t = 0; t < shape.lines / 2; ++t) {
        const QString tno = QString::number(t + 1);
        const QDate date = shape.spreadDates ? first.addDays(t % 1461) : QDate(2024, 6, 1);
        MainDatabase->Execute(header, {tno, date, QString::number(100000 + (t * 7919) % 900000)}, dbFailOnError);
        const int a = (t * 7) % accounts;
        const int b = (t * 13 + 1) % accounts;
        const double amount = 10.0 + (t % 1000) / 4.0;
        const QString main = t < shape.busyLines ? shape.busyAccount
                                                 : AccNo(2 + a / shape.accountsPerGroup, 1 + a % shape.accountsPerGroup);
        MainDatabase->Execute(line, {tno, 0, main, amount}, dbFailOnError);
        MainDatabase->Execute(line, {tno, 1, AccNo(2 + b / shape.accountsPerGroup, 1 + b % shape.accountsPerGroup),
                                     -amount},
                              dbFailOnError);
    }
    for (int g = 12; g < 2 + shape.groups; ++g)
        for (int m = 1; m <= shape.accountsPerGroup; ++m)
            MainDatabase->Execute(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total) VALUES (?, 0, ?)"),
                                  {AccNo(g, m), (g % 2 ? -1200.0 : 3400.0)}, dbFailOnError);
    MainWorkspace->CommitTrans();
}

QString EnsureOpen(const Shape& shape)
{
    static std::unique_ptr<TemplateDatabase> db;
    if (!db) {
        db = std::make_unique<TemplateDatabase>();
        BenchMain::atEnd([] { db.reset(); });
        Fill(shape);
    }
    return db->path();
}

} // namespace BooksGenerator
