#include "ContributionsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

namespace {

QList<const char*> flat(const char* amount)
{
    QList<const char*> months;
    for (int i = 0; i < 12; ++i)
        months << amount;
    return months;
}

} // namespace

ContributionsFixture::ContributionsFixture()
{
    addAccount(QStringLiteral("001.001"), QStringLiteral("Bank"), AccountType::BankAccount);
    addAccount(QStringLiteral("003.001"), QStringLiteral("Offerings"));
    addAccount(QStringLiteral("003.002"), QStringLiteral("Building fund"));
    addAccount(QStringLiteral("003.003"), QStringLiteral("Missions"));
    addAccount(QStringLiteral("005.001"), QStringLiteral("Loans"), AccountType::BalanceSheet);

    addMember(QStringLiteral("G7"), QStringLiteral("Grobler, T"), QVariant(), QStringLiteral("7 Kerk St"));
    addMember(QStringLiteral("D4"), QStringLiteral("Du Toit, M"), QString(""), QStringLiteral("4 Kerk St"));
    addMember(QStringLiteral("A1"), QStringLiteral("Adams, P"), QStringLiteral("1"), QStringLiteral("1 Kerk St"));
    addMember(QStringLiteral("B2"), QStringLiteral("Botha, J"), QStringLiteral("1"), QStringLiteral("2 Kerk St"));
    addMember(QStringLiteral("E5"), QStringLiteral("Els, R"), QStringLiteral("2"), QStringLiteral("5 Kerk St"));
    addMember(QStringLiteral("F6"), QStringLiteral("Fourie, S"), QStringLiteral("2"), QStringLiteral("6 Kerk St"));
    addMember(QStringLiteral("O'3"), QStringLiteral("O'Neill, K"), QStringLiteral("2"), QVariant());

    addPledge(QStringLiteral("D4"), 1, QStringLiteral("003.001"), flat("7.00"));
    addPledge(QStringLiteral("A1"), 0, QStringLiteral("003.001"), flat("100.00"));
    addPledge(QStringLiteral("A1"), 0, QStringLiteral("003.002"), flat("50.00"));
    addPledge(QStringLiteral("B2"), 0, QStringLiteral("003.001"), flat("120.00"));
    addPledge(QStringLiteral("F6"), 0, QStringLiteral("003.001"), flat("5.00"));
    addPledge(QStringLiteral("O'3"), 0, QStringLiteral("003.001"), flat("10.00"));
    addPledge(QStringLiteral("O'3"), 0, QStringLiteral("003.002"),
              {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00", "10.00", "11.00", "12.00"});
    addPledge(QStringLiteral("O'3"), 0, QStringLiteral("003.003"), flat("30.00"));

    const QString one = QStringLiteral("1"), two = QStringLiteral("2");
    addGift(QStringLiteral("T1"), QDate(2024, 3, 10), "R", QStringLiteral("A1"), one,
            {{"001.001", "250.00"}, {"003.001", "-200.00"}, {"003.003", "-50.00"}});
    addGift(QStringLiteral("T2"), QDate(2024, 4, 15), "R", QStringLiteral("A1"), one, {{"001.001", "100.00"}, {"003.001", "-100.00"}});
    addGift(QStringLiteral("T3"), QDate(2024, 5, 3), "C", QStringLiteral("A1"), one, {{"001.001", "-30.00"}, {"003.001", "30.00"}});
    addGift(QStringLiteral("T4"), QDate(2024, 3, 20), "R", QStringLiteral("B2"), one, {{"001.001", "100.00"}, {"003.001", "-100.00"}});
    addGift(QStringLiteral("T5"), QDate(2024, 5, 12), "R", QStringLiteral("B2"), two, {{"001.001", "60.00"}, {"003.001", "-60.00"}});
    addGift(QStringLiteral("T6"), QDate(2024, 4, 1), "J", QStringLiteral("F6"), two, {{"001.001", "500.00"}, {"005.001", "-500.00"}});
    addGift(QStringLiteral("T7"), QDate(2025, 3, 1), "R", QStringLiteral("A1"), one, {{"001.001", "999.00"}, {"003.001", "-999.00"}});
    addGift(QStringLiteral("T8"), QDate(2024, 2, 29), "R", QStringLiteral("F6"), two, {{"001.001", "888.00"}, {"003.001", "-888.00"}});
    addGift(QStringLiteral("T9"), QDate(2024, 6, 1), "D", QStringLiteral("O'3"), two, {{"001.001", "40.00"}, {"003.002", "-40.00"}});
    addGift(QStringLiteral("T10"), QDate(2024, 4, 5), "R", QStringLiteral("D4"), QString(""), {{"001.001", "25.00"}, {"003.001", "-25.00"}});
}

void ContributionsFixture::addMember(const QString& memberNo, const QString& name, const QVariant& ward, const QVariant& street)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk, Straatadres, Pick) VALUES (?, ?, ?, ?, False)"),
                          {memberNo, name, ward, street}, dbFailOnError);
}

void ContributionsFixture::addPledge(const QString& memberNo, int year, const QString& accNo, const QList<const char*>& months)
{
    QVariantList values{memberNo, year, accNo};
    for (const char* m : months)
        values << QVariant::fromValue(*Currency::parse(QString::fromLatin1(m)));
    MainDatabase->Execute(QStringLiteral("INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                         "M10, M11, M12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values, dbFailOnError);
}

void ContributionsFixture::addGift(const QString& tNo, const QDate& date, const char* type, const QString& memberNo,
                                   const QString& ward, const Lines& lines)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, LidNr, Wyk) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {tNo, date, QString::fromLatin1(type), tNo, QStringLiteral("Gift ") + tNo, memberNo, ward},
                          dbFailOnError);
    int seq = 0;
    for (const auto& [accNo, amount] : lines)
        MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                              {tNo, seq++, accNo, QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount)))},
                              dbFailOnError);
}

void ContributionsFixture::pick(const QStringList& memberNos)
{
    for (const QString& m : memberNos)
        MainDatabase->Execute(QStringLiteral("UPDATE Members SET Pick = True WHERE MemberNo = ?"), {m}, dbFailOnError);
}

void ContributionsFixture::addBarMember()
{
    addMember(QStringLiteral("V|9"), QStringLiteral("Venter | Smit, A"), QStringLiteral("3|B"), QVariant());
    addGift(QStringLiteral("T20"), QDate(2024, 7, 7), "R", QStringLiteral("V|9"), QStringLiteral("3|B"),
            {{"001.001", "15.00"}, {"003.001", "-15.00"}});
    exec(QStringLiteral("UPDATE Accounts SET AccName = 'Offerings | Sunday' WHERE AccNo = '003.001'"));
}

ReportOptions ContributionsFixture::yearOptions()
{
    ReportOptions o;
    o.dateFrom = QDate(2024, 3, 1);
    o.dateTo = QDate(2025, 2, 28);
    return o;
}
