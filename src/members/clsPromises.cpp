/*
 * Replaces one member's pledges for one year. The delete and every insert run in one
 * TransactionScope, so an error leaves the stored rows as they were, while m_failingAccount
 * follows which insert is running.
 */
#include "members/clsPromises.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

void clsPromises::Save()
{
    // Cleared first, so a failing delete names no account left over from an earlier Save.
    m_failingAccount.clear();
    TransactionScope scope(MainWorkspace);
    MainDatabase->Execute(QStringLiteral("DELETE * FRom Promises WHERE MemberNo = ? AND Year = ?"), {m_memberNo, m_year},
                          dbFailOnError);
    // One statement text for every line: prepared once, values bound.
    const QString insert = QStringLiteral("INSERT INTO PROMISES (MemberNo, Year, AccNo, M1, M2, M3, M4, M5, M6, M7, M8, "
                                          "M9, M10, M11, M12, Special) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?, ?)");
    for (const Line& line : m_lines) {
        if (line.AccNo.isEmpty())
            continue;
        // The order matches the column list: member, year, account, Months[0..11] for M1..M12,
        // then Special, sixteen values in all.
        QVariantList values{m_memberNo, m_year, line.AccNo};
        for (const Currency& amount : line.Months)
            values.append(QVariant::fromValue(amount));
        values.append(QVariant::fromValue(line.Special));
        // Set before the insert, so if it throws, FailingAccount names this line; a successful
        // loop clears it again.
        m_failingAccount = line.AccNo;
        MainDatabase->Execute(insert, values, dbFailOnError);
    }
    m_failingAccount.clear();
    scope.Commit();
}
