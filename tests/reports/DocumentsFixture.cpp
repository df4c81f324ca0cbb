#include "DocumentsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

DocumentsFixture::DocumentsFixture()
{
    addAccount(QStringLiteral("002.001"), QStringLiteral("Standard Bank"), AccountType::BankAccount);
    addAccount(QStringLiteral("002.002"), QStringLiteral("First Bank"), AccountType::BankAccount);
    addAccount(QStringLiteral("002.003"), QStringLiteral("Petty cash"), AccountType::Cash);
    addAccount(QStringLiteral("002.004"), QStringLiteral("Cash box"), AccountType::Cash);
    addAccount(QStringLiteral("003.001"), QStringLiteral("Offerings"));
    addAccount(QStringLiteral("003.002"), QStringLiteral("Donations"));
    addAccount(QStringLiteral("003.003"), QStringLiteral("Bazaar"));
    addAccount(QStringLiteral("003.004"), QStringLiteral("Fete"));
    addAccount(QStringLiteral("004.001"), QStringLiteral("Salaries"));
    addAccount(QStringLiteral("004.002"), QStringLiteral("Electricity"));

    const auto r = [](const char* tNo, int day, const char* docNo, const char* detail, const Lines& lines) {
        addDocument(QString::fromLatin1(tNo), QDate(2024, 6, day), "R", QString::fromLatin1(docNo),
                    QString::fromLatin1(detail), lines);
    };
    r("101", 3, "9", "Sunday collection", {{"002.001", "150.00"}, {"003.001", "-100.00"}, {"003.002", "-50.00"}});
    r("104", 4, "12", "Cash to bank", {{"002.001", "40.00"}, {"002.003", "20.00"}, {"003.001", "-60.00"}});
    r("102", 5, "10", "Bazaar takings", {{"002.001", "80.00"}, {"003.003", "-80.00"}});
    r("103", 7, "11", "Unallocated", {{"002.001", "25.00"}});
    r("105", 10, "99", "Pledge", {{"002.001", "30.00"}, {"003.002", "-30.00"}});
    r("106", 11, "99", "Pledge cash", {{"002.002", "15.00"}, {"003.002", "-15.00"}});
    r("107", 12, "30", "Wrong entry", {{"002.004", "45.00"}, {"003.001", "-45.00"}});
    r("108", 13, "30", "Reversal", {{"002.004", "-45.00"}, {"003.001", "45.00"}});
    addDocument(QStringLiteral("109"), QDate(2024, 7, 1), "R", QStringLiteral("40"), QStringLiteral("July"),
                {{"002.001", "99.00"}, {"003.001", "-99.00"}});

    addDocument(QStringLiteral("201"), QDate(2024, 6, 3), "C", QStringLiteral("C1"), QStringLiteral("Salary June"),
                {{"002.001", "-800.00"}, {"004.001", "800.00"}});
    addDocument(QStringLiteral("202"), QDate(2024, 6, 4), "C", QStringLiteral("C2"), QStringLiteral("Electricity"),
                {{"002.002", "-100.00"}, {"004.001", "60.00"}, {"004.002", "40.00"}});
    addDocument(QStringLiteral("203"), QDate(2024, 6, 6), "C", QStringLiteral("C3"), QStringLiteral("Salary extra"),
                {{"002.001", "-50.00"}, {"004.001", "50.00"}});

    addTransaction(QStringLiteral("9"), QDate(2024, 6, 8), {{"002.001", "-100.00"}, {"004.001", "70.00"}, {"004.002", "30.00"}});
    addTransaction(QStringLiteral("10"), QDate(2024, 6, 9), {{"002.002", "5.00"}, {"002.001", "-5.00"}});
    addTransaction(QStringLiteral("12"), QDate(2024, 6, 14), {{"004.002", "12.00"}, {"004.002", "8.00"}, {"002.002", "-20.00"}});

    addDocument(QStringLiteral("OLD1"), QDate(1900, 1, 1), nullptr, QString(), QStringLiteral("Brought forward"),
                {{"002.001", "500.00"}});
}

void DocumentsFixture::addDocument(const QString& tNo, const QDate& date, const char* type, const QString& docNo,
                                   const QString& detail, const Lines& lines)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Notes) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {tNo, date, type ? QVariant(QString::fromLatin1(type)) : QVariant(), docNo, detail,
                           QStringLiteral("n") + tNo},
                          dbFailOnError);
    int seq = 0;
    for (const auto& [accNo, amount] : lines)
        MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                              {tNo, seq++, accNo, QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount)))},
                              dbFailOnError);
}

ReportOptions DocumentsFixture::june(int sortOption, int summary)
{
    ReportOptions o;
    o.dateFrom = QDate(2024, 6, 1);
    o.dateTo = QDate(2024, 6, 30);
    o.sortOption = sortOption;
    o.summary = summary;
    return o;
}

void DocumentsFixture::typeBars()
{
    exec(QStringLiteral("UPDATE Accounts SET AccName = 'Standard | Bank' WHERE AccNo = '002.001'"));
    exec(QStringLiteral("UPDATE Accounts SET AccName = 'Offerings | Sunday' WHERE AccNo = '003.001'"));
    exec(QStringLiteral("UPDATE Accounts SET AccName = 'Salaries | staff' WHERE AccNo = '004.001'"));
    exec(QStringLiteral("UPDATE Transactions SET DocNo = '9|A', TDetail = 'Sunday|collection', Notes = 'n|101' WHERE TNo = '101'"));
    exec(QStringLiteral("UPDATE Transactions SET DocNo = 'C|1', TDetail = 'Salary|June' WHERE TNo = '201'"));
    exec(QStringLiteral("UPDATE Transactions SET DocNo = 'J|9', TDetail = 'Journal|9' WHERE TNo = '9'"));
}

QStringList DocumentsFixture::messages(const ReportResult& result)
{
    QStringList texts;
    for (const ReportResult::Note& note : result.messages())
        texts << note.text;
    return texts;
}
