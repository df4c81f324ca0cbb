/*
 * Sets up shared state for the register tests and seeds rows in MainDatabase. The constructor sets
 * the application language, installs the fixture's m_std object as the standard dialogs, and gives
 * frmPromises a beeper that does nothing. The destructor clears the dialogs, the beeper and the
 * account picker, so these globals do not outlive the fixture. The insert helpers all go through
 * exec, scalar reads a single value back, and smallRegister uses the helpers to seed a register of
 * five members and three accounts.
 */
#include "RegistersFixture.h"

#include "foundation/Globals.h"
#include "members/ui/frmPromises.h"
#include "platform/db/Dao.h"
#include "platform/widgets/StdDialogs.h"

RegistersFixture::RegistersFixture()
{
    AppLanguage.setLanguage(1);
    StdDialogs::install(&m_std);
    frmPromises::setBeeper([] {});
}

RegistersFixture::~RegistersFixture()
{
    // m_std is destroyed along with the fixture, so the global dialog pointer is cleared here,
    // before it can dangle.
    StdDialogs::install(nullptr);
    frmPromises::setBeeper({});
    frmPromises::setAccountPicker({});
}

void RegistersFixture::exec(const QString& sql, const QVariantList& parameters)
{
    // dbFailOnError makes a failed statement raise an error instead of passing silently.
    MainDatabase->Execute(sql, parameters, dbFailOnError);
}

QVariant RegistersFixture::scalar(const QString& sql, const QVariantList& parameters)
{
    auto rs = MainDatabase->OpenRecordset(sql, parameters, dbOpenSnapshot);
    // A query with no rows gives an invalid QVariant, so no field of an empty recordset is read.
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

void RegistersFixture::addMember(const QString& no, const QString& name, const QString& ward, const QVariant& born)
{
    // A null ward is bound as a null QVariant, so the column is stored as NULL and not as empty
    // text. Promises and Pick always start false.
    exec(QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk, Gebdat, Promises, Pick) VALUES (?, ?, ?, ?, False, False)"),
         {no, name, ward.isNull() ? QVariant() : QVariant(ward), born});
}

void RegistersFixture::addAccount(const QString& accNo, const QString& name)
{
    // An account number ending in .000 is a group. For 003.002, GroupNo is left(3) = 3 and MinorNo
    // is mid(4) = 2.
    const bool group = accNo.endsWith(QLatin1String(".000"));
    exec(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, AssetGroup, "
                        "LiabilityGroup, DepartmentID) VALUES (?, 3, ?, ?, ?, ?, 0, 0, 1)"),
         {accNo, group, accNo.left(3).toInt(), accNo.mid(4).toInt(), name});
}

void RegistersFixture::addPledge(const QString& memberNo, int year, const QString& accNo, const QString& month,
                                 const QString& special)
{
    QString sql = QStringLiteral("INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                 "M10, M11, M12, Special) VALUES (?, ?, ?");
    QVariantList values{memberNo, year, accNo};
    for (int m = 0; m < 12; ++m) {
        sql += QStringLiteral(", ?");
        values << month.toDouble();
    }
    sql += QStringLiteral(", ?)");
    values << special.toDouble();
    exec(sql, values);
}

void RegistersFixture::smallRegister()
{
    // M004's apostrophe, the two Botha names, and M005 with no ward and no birth date give
    // quoting, sorting and null cases to work on.
    addMember(QStringLiteral("M001"), QStringLiteral("Botha, A"), QStringLiteral("W1"), QDate(1970, 3, 1));
    addMember(QStringLiteral("M002"), QStringLiteral("Coetzee, B"), QStringLiteral("W2"), QDate(1980, 5, 2));
    addMember(QStringLiteral("M003"), QStringLiteral("Adams, C"), QStringLiteral("W3"), QDate(1990, 7, 3));
    addMember(QStringLiteral("M004"), QStringLiteral("O'Brien, D"), QStringLiteral("W1"), QDate(1965, 1, 4));
    addMember(QStringLiteral("M005"), QStringLiteral("Botha, E"), QString(), QVariant());
    addAccount(QStringLiteral("003.000"), QStringLiteral("Income"));
    addAccount(QStringLiteral("003.001"), QStringLiteral("Offerings"));
    addAccount(QStringLiteral("003.002"), QStringLiteral("Thanksgiving"));
}
