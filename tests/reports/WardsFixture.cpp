#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

WardsFixture::WardsFixture()
{
    addAccount(QStringLiteral("002.001"), QStringLiteral("Bank"), AccountType::BankAccount);
    addAccount(QStringLiteral("003.001"), QStringLiteral("Offerings"));
    addAccount(QStringLiteral("003.002"), QStringLiteral("Building"));
    addAccount(QStringLiteral("003.003"), QStringLiteral("Missions"));
    addMember(QStringLiteral("M1"), QStringLiteral("Botha, J"), QStringLiteral("1"), QStringLiteral("Botha"), QStringLiteral("J"));
    addMember(QStringLiteral("O'2"), QStringLiteral("O'Neil, P"), QStringLiteral("10"), QStringLiteral("O'Neil"), QStringLiteral("P"));
    addMember(QStringLiteral("M3"), QStringLiteral("Coetzee, A"), QStringLiteral("1"), QStringLiteral("Coetzee"), QStringLiteral("A"));
    addMember(QStringLiteral("M4"), QStringLiteral("Dreyer, K"), QStringLiteral("21"), QStringLiteral("Dreyer"), QStringLiteral("K"));
    addMember(QStringLiteral("M5"), QStringLiteral("Du Plessis, S"), QStringLiteral("A'dam"), QStringLiteral("Du Plessis"), QStringLiteral("S"));
    addMember(QStringLiteral("M6"), QStringLiteral("Erasmus, L"), QString(), QStringLiteral("Erasmus"), QStringLiteral("L"));
    addMember(QStringLiteral("M7"), QStringLiteral("Fourie, T"), QStringLiteral("1"), QStringLiteral("Fourie"), QStringLiteral("T"));

    addGift(QStringLiteral("1"), QDate(2024, 3, 3), QStringLiteral("1"), QStringLiteral("M1"), {{"003.001", "-100.00"}});
    addGift(QStringLiteral("2"), QDate(2024, 4, 7), QStringLiteral("1"), QStringLiteral("M1"), {{"003.001", "-50.00"}});
    addGift(QStringLiteral("3"), QDate(2024, 3, 10), QStringLiteral("1"), QStringLiteral("M3"), {{"003.001", "-30.00"}});
    addGift(QStringLiteral("4"), QDate(2024, 6, 2), QStringLiteral("10"), QStringLiteral("O'2"), {{"003.001", "-200.00"}});
    addGift(QStringLiteral("5"), QDate(2024, 6, 5), QStringLiteral("21"), QString(), {{"003.001", "-500.00"}});
    addGift(QStringLiteral("6"), QDate(2024, 3, 17), QStringLiteral("A'dam"), QStringLiteral("M5"), {{"003.001", "-75.00"}});
    addGift(QStringLiteral("7"), QDate(2024, 4, 21), QString(), QStringLiteral("M6"), {{"003.001", "-10.00"}});
    addGift(QStringLiteral("8"), QDate(2024, 2, 20), QStringLiteral("1"), QStringLiteral("M1"), {{"003.001", "-999.00"}});
    addGift(QStringLiteral("9"), QDate(2024, 4, 14), QStringLiteral("1A"), QStringLiteral("M3"), {{"003.002", "-60.00"}});
    addGift(QStringLiteral("10"), QDate(2024, 4, 20), QStringLiteral("21"), QStringLiteral("M4"), {{"003.002", "-20.00"}});
    addGift(QStringLiteral("11"), QDate(2024, 4, 25), QStringLiteral("21"), QStringLiteral("M4"), {{"003.002", "35.00"}});

    exec(QStringLiteral("UPDATE Members SET Posadres = 'PO Box 1' & Chr(13) & Chr(10) & 'Varnhol', "
                        "Straatadres = String(150, 'x'), Noemnaam = 'Jan', Titel = 'Mnr' WHERE MemberNo = 'M1'"));

    addPledge(QStringLiteral("M1"), QStringLiteral("003.001"), "100.00");
    addPledge(QStringLiteral("M1"), QStringLiteral("003.002"), "7.00");
    addPledge(QStringLiteral("M3"), QStringLiteral("003.002"), "5.00");
}

void WardsFixture::addMember(const QString& memberNo, const QString& name, const QString& ward, const QString& surname,
                             const QString& initials)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk, Van, Voorletters) VALUES (?, ?, ?, ?, ?)"),
                          {memberNo, name, ward, surname, initials}, dbFailOnError);
}

void WardsFixture::addGift(const QString& tNo, const QDate& date, const QString& ward, const QString& memberNo,
                           const Lines& lines)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, LidNr, Wyk) "
                                         "VALUES (?, ?, 'R', ?, ?, ?, ?)"),
                          {tNo, date, QStringLiteral("R") + tNo, QStringLiteral("Receipt ") + tNo,
                           memberNo.isEmpty() ? QVariant() : QVariant(memberNo), ward},
                          dbFailOnError);
    Currency bank;
    int seq = 1;
    for (const auto& [accNo, amount] : lines) {
        const Currency a = *Currency::parse(QString::fromLatin1(amount));
        bank -= a;
        MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                              {tNo, seq++, accNo, QVariant::fromValue(a)}, dbFailOnError);
    }
    MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, 0, '002.001', ?)"),
                          {tNo, QVariant::fromValue(bank)}, dbFailOnError);
}

void WardsFixture::addPledge(const QString& memberNo, const QString& accNo, const char* monthly)
{
    QVariantList values{memberNo, accNo};
    for (int m = 0; m < 12; ++m)
        values << QVariant::fromValue(*Currency::parse(QString::fromLatin1(monthly)));
    MainDatabase->Execute(QStringLiteral("INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M2, M3, M4, M5, M6, M7, M8, "
                                         "M9, M10, M11, M12) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values, dbFailOnError);
}
