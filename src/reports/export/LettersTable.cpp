/*
 * Refills Briewe by first summing, per case-folded member number, the contributions and promises
 * on the selected accounts into a hash, then emptying Briewe and inserting one row per member
 * inside one transaction. addContributions and addPromises only read the database, and Refill
 * calls both before the delete, so every sum is known before any row is written. Members are read
 * in surname and initials order, and each insert gives its values in the column order InsertSql
 * builds.
 */
#include "reports/export/LettersTable.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"

#include <QHash>
#include <array>
#include <vector>

namespace {

// InsertSql and Refill both walk TextColumns in the same order, so each member value lands in its
// Briewe column.
struct TextColumn
{
    const char* briewe;
    const char* members;
};

// The first entry must stay the member number: Refill looks up each member's sums with texts[0].
const std::array<TextColumn, 16> TextColumns{{
    {"MemberNo", "MemberNo"}, {"Lastname", "Van"},     {"Initials", "Voorletters"}, {"Name", "Noemnaam"},
    {"Title", "Titel"},       {"Postal", "Posadres"},  {"Street", "StraatAdres"},   {"District", "Wyk"},
    {"eMail", "eMail"},       {"Cell", "Cell"},        {"User1", "User1"},          {"User2", "User2"},
    {"User3", "User3"},       {"User4", "User4"},      {"User5", "User5"},          {"User6", "User6"},
}};

// Entry i matches index i of Months; each name also gives its promise column, spelled with a
// leading "B".
const std::array<const char*, 13> AmountColumns{"Totaal", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul",    "Aug", "Sep", "Oct", "Nov", "Dec"};

// Index 0 the total, 1 to 12 January to December.
using Months = std::array<Currency, 13>;

// Both arrays start at zero, so Refill can use a default MemberSums for a member with no lines and
// no promises.
struct MemberSums
{
    Months contributions{};
    Months promises{};
};

// Member numbers compare as the database compares text: without regard to case.
QString key(const QString& memberNo)
{
    return memberNo.toCaseFolded();
}

// For example, 3 gives "?, ?, ?". Refill refuses an empty account list before either query builds
// its list.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

void addContributions(QHash<QString, MemberSums>& sums, const ReportOptions& options)
{
    // The parameters follow the marks in order: the account type, the two dates, then one per
    // selected account.
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT Transactions.LidNr, Transactions.TDate, TLines.Amount ")
            + QStringLiteral(" FROM Accounts INNER JOIN (Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo) "
                             "ON Accounts.AccNo = TLines.AccNo ")
            + QStringLiteral(" WHERE Accounts.AccType = ? ") + QStringLiteral(" AND Transactions.TDate BETWEEN ? AND ?")
            + QStringLiteral(" AND TLines.AccNo In (") + placeholders(int(options.accounts.size())) + u')',
        QVariantList{int(AccountType::IncomeAndExpenditure), options.dateFrom, options.dateTo}
            + QVariantList(options.accounts.begin(), options.accounts.end()),
        dbOpenSnapshot);
    Field member = rs->Fields(QStringLiteral("LidNr"));
    Field date = rs->Fields(QStringLiteral("TDate"));
    Field amount = rs->Fields(QStringLiteral("Amount"));
    for (; !rs->Eof(); rs->MoveNext()) {
        // A line without a member number belongs to no member and is skipped.
        if (member.isNull())
            continue;
        Months& c = sums[key(member.asString())].contributions;
        // The absolute value makes a line of -50 and a line of 50 both add 50.
        const Currency a = amount.asCurrency().abs();
        c[0] += a;
        // month() runs 1 to 12 and indexes directly: a line in March adds to c[3] and to the total
        // c[0].
        c[std::size_t(date.asDate().month())] += a;
    }
}

void addPromises(QHash<QString, MemberSums>& sums, const ReportOptions& options)
{
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT * From Promises ")
                                              + QStringLiteral(" WHERE Year = 0 ") + QStringLiteral(" AND AccNo In (")
                                              + placeholders(int(options.accounts.size())) + u')',
                                          QVariantList(options.accounts.begin(), options.accounts.end()), dbOpenSnapshot);
    // M1 to M12 are the months of the financial year, counted from its first calendar month.
    const int first = WorkCalendar.FirstMonthOfFinYear();
    for (; !rs->Eof(); rs->MoveNext()) {
        Months& p = sums[key(rs->Fields(QStringLiteral("MemberNo")).asString())].promises;
        for (int a = 1; a <= 12; ++a) {
            const Currency m = rs->Fields(QStringLiteral("M") + QString::number(a)).asCurrency();
            // With the year starting in month 3: a = 1 gives 3, a = 10 gives 12, a = 11 gives 3 +
            // 11 - 13 = 1.
            const int month = first + a - 1 > 12 ? first + a - 13 : first + a - 1;
            p[0] += m;
            p[std::size_t(month)] += m;
        }
    }
}

} // namespace

// Sixteen text columns, then each of the 13 amounts as a contribution and promise pair: 42 columns
// and 42 marks.
QString LettersTable::InsertSql()
{
    QStringList columns;
    for (const TextColumn& c : TextColumns)
        columns << QString::fromLatin1(c.briewe);
    for (const char* month : AmountColumns) {
        columns << QString::fromLatin1(month);
        // The table spells the promise of December "BDEc".
        columns << (qstrcmp(month, "Dec") == 0 ? QStringLiteral("BDEc") : u'B' + QString::fromLatin1(month));
    }
    return QStringLiteral("INSERT INTO Briewe (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
           + placeholders(int(columns.size())) + u')';
}

ReportResult LettersTable::Refill(const ReportOptions& options)
{
    // Returns before any query, so the table is left untouched.
    if (options.accounts.isEmpty())
        return ReportResult::NoAccountsSelected();
    QHash<QString, MemberSums> sums;
    addContributions(sums, options);
    addPromises(sums, options);

    // The delete and every insert share this transaction; an error thrown before Commit leaves
    // Briewe as it was.
    TransactionScope scope(MainWorkspace);
    MainDatabase->Execute(QStringLiteral("DELETE * FROM Briewe"), dbFailOnError);
    const QString insert = InsertSql();
    auto members = MainDatabase->OpenRecordset(QStringLiteral("SELECT * FROM Members ORDER BY Van, Voorletters"),
                                               dbOpenSnapshot);
    // Longer member texts (the addresses hold up to 200) are cut to the width of their Briewe
    // column as this file defines it, so one long address does not stop the letters of every member.
    std::vector<Field> texts;
    std::vector<int> widths;
    for (const TextColumn& c : TextColumns) {
        texts.push_back(members->Fields(QString::fromLatin1(c.members)));
        const int width = modCommon::ColumnWidth(QStringLiteral("Briewe"), QString::fromLatin1(c.briewe));
        // A width of 0 or less becomes -1, and QString::left with a negative count returns the
        // whole text, uncut.
        widths.push_back(width > 0 ? width : -1);
    }
    const MemberSums none;
    for (; !members->Eof(); members->MoveNext()) {
        const auto found = sums.constFind(key(texts[0].asString()));
        const MemberSums& s = found == sums.constEnd() ? none : *found;
        // The two filters can both apply, and a member must then have both.
        if ((options.level == 1 && s.contributions[0].isZero()) || (options.summary == 1 && s.promises[0].isZero()))
            continue;
        QVariantList values;
        for (std::size_t i = 0; i < texts.size(); ++i)
            values << texts[i].asString().left(widths[i]);
        // Thirteen pairs, in the same order as the columns of InsertSql.
        for (std::size_t m = 0; m < s.contributions.size(); ++m)
            values << QVariant::fromValue(s.contributions[m]) << QVariant::fromValue(s.promises[m]);
        MainDatabase->Execute(insert, values, dbFailOnError);
    }
    scope.Commit();
    return {};
}
