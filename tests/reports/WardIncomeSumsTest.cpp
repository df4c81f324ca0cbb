// The ward income statement's figures, grouped in memory, are those of the grouped statement
// they replace, also at the edges a statement decides: times of day on the period's first and
// last day, a transaction without a date or ward, an empty ward, a line without an amount, a
// ward written in other capitals, a line of an account that is not income or expenditure, a
// transaction number far above the others, and the ward filter.
#include "CaseName.h"
#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlFunctions.h"
#include "reports/wards/WardIncomeReport.h"
#include "reports/wards/WardIncomeSums.h"
#include "reports/wards/WardMonths.h"

namespace {

struct SumsCase
{
    const char* name;
    const char* filter; // the user's filter; the report adds "*"
};

class WardIncomeSumsTest : public WardsFixture, public ::testing::WithParamInterface<SumsCase>
{
protected:
    static void edges()
    {
        TestBooks()
            .addTransaction(receipt({.tNo = "40", .date = QDateTime(QDate(2024, 3, 1), QTime(8, 0)), .ward = "1",
                                     .lines = {{"003.001", "-1.00"}}}))
            .addTransaction(receipt({.tNo = "41", .date = QDateTime(QDate(2025, 2, 28), QTime(17, 0)), .ward = "1",
                                     .lines = {{"003.001", "-2.00"}}}))
            .addTransaction(receipt({.tNo = "42", .date = QDate(2025, 2, 28), .ward = "10",
                                     .lines = {{"003.001", "-4.00"}, {"003.002", {}}}}))
            .addTransaction(receipt({.tNo = "43", .date = {}, .ward = "1", .lines = {{"003.001", "-8.00"}}}))
            .addTransaction(receipt({.tNo = "44", .date = QDate(2024, 5, 5), .ward = "", .lines = {{"003.001", "-16.00"}}}))
            .addTransaction(receipt({.tNo = "45", .date = QDate(2024, 5, 5), .ward = {}, .lines = {{"003.001", "-32.00"}}}))
            .addTransaction(receipt({.tNo = "OLD46", .date = QDate(2024, 6, 6), .ward = "a'DAM",
                                     .lines = {{"003.001", "-64.00"}}}))
            .addTransaction(receipt({.tNo = "999999999", .date = QDate(2024, 7, 7), .ward = "1",
                                     .lines = {{"003.001", "-128.00"}}}));
    }

    // The grouped statement's rows, an account of a ward a line.
    static QStringList statementRows(const QString& pattern)
    {
        QStringList out;
        auto rs = MainDatabase->OpenRecordset(WardIncomeReport::MonthsSql(),
                                              {QDate(2024, 3, 1), QDate(2025, 2, 28), pattern}, dbOpenForwardOnly);
        QString ward, accNo, name;
        WardIncomeSums::Amounts amounts{};
        const auto flush = [&] {
            if (!accNo.isEmpty())
                out << line(ward, accNo, name, amounts);
            amounts = {};
        };
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString w = rs->Fields(0).asString(), a = rs->Fields(1).asString();
            if (accNo.isEmpty() || compareJetText(w, ward) != 0 || compareJetText(a, accNo) != 0) {
                flush();
                ward = w, accNo = a, name = rs->Fields(2).asString();
            }
            if (!rs->Fields(4).isNull()) {
                const Currency amount = rs->Fields(4).asCurrency();
                amounts[0] += amount;
                amounts[size_t(WardMonths::PositionOfMonth(int(rs->Fields(3).asLong())))] += amount;
            }
        }
        flush();
        return out;
    }

    static QString line(const QString& ward, const QString& accNo, const QString& name,
                        const WardIncomeSums::Amounts& amounts)
    {
        QStringList cells{ward, accNo, name};
        for (const Currency& a : amounts)
            cells << a.toString();
        return cells.join(u'|');
    }
};

TEST_P(WardIncomeSumsTest, GivesTheGroupedStatementsRows)
{
    edges();
    const QString pattern = QString::fromLatin1(GetParam().filter) + u'*';
    QStringList read;
    for (const WardIncomeSums::AccountRow& row : WardIncomeSums::Read(QDate(2024, 3, 1), QDate(2025, 2, 28), pattern))
        read << line(row.ward, row.accNo, row.name, row.amounts);
    const QStringList expected = statementRows(pattern);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(Filters, WardIncomeSumsTest,
                         ::testing::Values(SumsCase{"Every", "*"}, SumsCase{"One", "1"}, SumsCase{"Letters", "A"},
                                           SumsCase{"OneAndOn", "1*"}, SumsCase{"Set", "[12]?"}),
                         CaseName());

} // namespace
