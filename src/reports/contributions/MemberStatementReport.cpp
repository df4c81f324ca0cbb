/*
 * Prints each picked member's contribution statement for the report range. It shows each account
 * they gave to with a total and twelve financial months, optionally a pledge row and a difference
 * row under each, and then the member's total. Per member it runs two queries, the pledges and the
 * month sums per account and month. It fills AccountRow and Figures values from them before
 * printing. The member loop runs inside a read scope that is renewed every hundred members.
 * AmountTexts turns all amounts into text and reuses the text of repeated values.
 */
#include "reports/contributions/MemberStatementReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/db/ReadScope.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"

#include <QHash>
#include <array>
#include <optional>
#include <vector>

namespace {

const QString HeadingFormat = QStringLiteral("<1000|<7000|<800|<2000");
// Account number, name, total, then the twelve months.
const QString StatementFormat =
    QStringLiteral("^700|<2800|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900");
// Positive, negative and zero sections: two decimals, with thousands separators for non-zero
// amounts.
const QString AmountFormat = QStringLiteral("#,##0.00;-#,##0.00;0.00");
constexpr int HeadingBorder = 0;
constexpr int StatementBorder = 3;
constexpr int Months = 12;

using MonthAmounts = std::array<Currency, Months>;

// Twelve financial months and their total.
struct Figures
{
    MonthAmounts months{};
    Currency total;

    // Adds to the month and to the total together, so the total always equals the sum of the
    // months.
    void add(int index, Currency amount)
    {
        months[std::size_t(index)] += amount;
        total += amount;
    }
};

struct AccountRow
{
    QString accNo;
    QString name;
    Figures given; // the ledger sums: negative for money received
    Figures pledged;
};

// The amount cells' texts. Most cells hold 0.00 or the month's pledge, the same twelve times
// a row: those texts are made once and shared, not formatted again.
class AmountTexts
{
public:
    // Zero is the most common cell, so its text is made once here.
    AmountTexts() : m_zero(vb::Format(Currency(), AmountFormat)) {}

    QString operator()(Currency value)
    {
        if (value.isZero())
            return m_zero;
        // Remembers only the last non-zero value. A pledge of 50 in all twelve months is formatted
        // once and reused eleven times, while alternating values are formatted every time.
        if (!m_hasLast || value != m_last) {
            m_last = value;
            m_lastText = vb::Format(value, AmountFormat);
            m_hasLast = true;
        }
        return m_lastText;
    }

private:
    QString m_zero;
    Currency m_last;
    QString m_lastText;
    bool m_hasLast = false;
};

// The contribution, pledge and difference rows of one account or of the member's total.
QStringList givenRow(AmountTexts& amount, const QString& accNo, const QString& name, const Figures& sums)
{
    // Negated so that money received, which the ledger holds as negative, shows as positive. A sum
    // of -150 prints as 150.00.
    QStringList row{accNo, name, amount(-sums.total)};
    for (const Currency& m : sums.months)
        row << amount(-m);
    return row;
}

QStringList pledgedRow(AmountTexts& amount, const Figures& pledged)
{
    QStringList row{QString(), QStringLiteral("    ") + txt(QStringLiteral("Belofte|Promise")),
                    amount(pledged.total)};
    for (const Currency& m : pledged.months)
        row << amount(m);
    return row;
}

QStringList differenceRow(AmountTexts& amount, const Figures& sums, const Figures& pledged)
{
    QStringList row{QString(), QStringLiteral("    ") + txt(QStringLiteral("Verskil|Difference")),
                    amount(-(sums.total + pledged.total))};
    for (int i = 0; i < Months; ++i)
        row << amount(-(sums.months[std::size_t(i)] + pledged.months[std::size_t(i)]));
    return row;
}

// Adds the rows of one table: the figures, then the pledge and difference rows when shown.
void figuresTable(Printout& out, AmountTexts& amount, const QStringList& header, const QStringList& first,
                  const Figures& sums, const Figures& pledged, bool showPledges, bool continueAfterFirst)
{
    VSPrinter& vp = out.vp();
    // Each call opens and closes its own table. The first row joins the printer's current table
    // only when the Printout says it continues one.
    vp.StartTable();
    vp.AddTableCells(StatementFormat, header, first, out.ContinuesTable());
    // Lets the pledge and difference rows continue the first row when the caller asks for it.
    if (continueAfterFirst)
        out.setContinuesTable(true);
    if (showPledges) {
        vp.AddTableCells(StatementFormat, {}, pledgedRow(amount, pledged), out.ContinuesTable());
        vp.AddTableCells(StatementFormat, {}, differenceRow(amount, sums, pledged), out.ContinuesTable());
    }
    vp.EndTable();
}

} // namespace

QString MemberStatementReport::MembersSql()
{
    return QStringLiteral("SELECT Members.MemberNo, Members.Naam, Members.Wyk, Members.StraatAdres ")
           + QStringLiteral(" FROM Members ") + QStringLiteral(" WHERE Members.Pick = True ORDER BY Members.WYK, Members.Naam");
}

QString MemberStatementReport::PledgesSql()
{
    // A member can have several pledge rows, one per account, each with month fields M1 to M12.
    return QStringLiteral("SELECT * from promises Where Year = 0 and MemberNo = ?");
}

QString MemberStatementReport::MonthlySumsSql()
{
    // Grouped by account and calendar month and ordered by account, so each account's rows arrive
    // together. Print relies on that to build one AccountRow per run.
    return QStringLiteral("SELECT Accounts.AccNo, Last(Accounts.AccName) AS LAccName, Format$([TDate],'yyyymm') AS GDate, "
                          "Sum (TLines.Amount) AS SAmount")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo")
           + QStringLiteral(" WHERE Accounts.AccType=3") + QStringLiteral(" AND Transactions.LidNr = ?")
           + QStringLiteral(" AND Transactions.TDate BETWEEN ? AND ?")
           + QStringLiteral(" GROUP BY Accounts.AccNo, Format$([TDate],'yyyymm')")
           + QStringLiteral(" ORDER BY Accounts.AccNo, Format$([TDate],'yyyymm')");
}

ReportResult MemberStatementReport::Print(const ReportOptions& options)
{
    const QStringList headers = Printout::AccountTotalMonthsHeader();
    // Two statements a member: a read transaction over a run of members spares each statement
    // its own lock and journal check. It is renewed every so many members, so that a posting by
    // another program never waits long for it on large books.
    constexpr int MembersPerRead = 100;
    // Opened before the members are read, so the member list and the first hundred members'
    // queries share it.
    std::optional<ReadScope> reads(std::in_place, MainDatabase);
    int membersRead = 0;
    auto members = MainDatabase->OpenRecordset(MembersSql(), dbOpenSnapshot);

    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orLandscape);
    vp.StartDoc();
    out.TitleLine(Printout::FromTo(QStringLiteral("Bydraestaat|Contribution Statement"), options.dateFrom, options.dateTo));

    const bool showPledges = options.summary2 == 1;
    AmountTexts amount;
    Field memberNo = members->Fields(QStringLiteral("MemberNo"));
    Field name = members->Fields(QStringLiteral("Naam"));
    Field ward = members->Fields(QStringLiteral("Wyk"));
    Field street = members->Fields(QStringLiteral("StraatAdres"));
    bool printedOne = false;
    for (; !members->Eof(); members->MoveNext()) {
        // At the 100th, 200th and later members, the old scope ends before the new one begins.
        if (++membersRead % MembersPerRead == 0) {
            reads.reset();
            reads.emplace(MainDatabase);
        }
        const QString number = memberNo.asString();
        auto pledges = MainDatabase->OpenRecordset(PledgesSql(), {number}, dbOpenSnapshot);
        // With summary set to 1, members without pledges are skipped. With level set to 1, those
        // with no contributions in the range are skipped.
        if (pledges->Eof() && options.summary == 1)
            continue;
        // The accounts with contributions are those of the monthly sums: no need to ask twice.
        auto sums = MainDatabase->OpenRecordset(MonthlySumsSql(), {number, options.dateFrom, options.dateTo},
                                                dbOpenSnapshot);
        if (sums->Eof() && options.level == 1)
            continue;

        QHash<QString, MonthAmounts> pledgeOf;
        for (; !pledges->Eof(); pledges->MoveNext()) {
            MonthAmounts months{};
            for (int i = 0; i < Months; ++i)
                months[std::size_t(i)] = pledges->Fields(QStringLiteral("M") + QString::number(i + 1)).asCurrency();
            // A second pledge row for the same account replaces the first.
            pledgeOf.insert(pledges->Fields(QStringLiteral("AccNo")).asString(), months);
        }

        std::vector<AccountRow> rows;
        Figures memberGiven, memberPledged;
        Field accNo = sums->Fields(QStringLiteral("AccNo"));
        Field accName = sums->Fields(QStringLiteral("LAccName"));
        Field month = sums->Fields(QStringLiteral("GDate"));
        Field sAmount = sums->Fields(QStringLiteral("SAmount"));
        for (; !sums->Eof(); sums->MoveNext()) {
            // A change of account number starts a new row, which then takes its pledge. Pledged
            // accounts with no contributions in the range get no row and do not count in the
            // member's pledge total.
            if (rows.empty() || rows.back().accNo != accNo.asString()) {
                rows.push_back({accNo.asString(), accName.asString(), {}, {}});
                const auto found = pledgeOf.constFind(rows.back().accNo);
                if (found != pledgeOf.constEnd()) {
                    for (int i = 0; i < Months; ++i) {
                        rows.back().pledged.add(i, (*found)[std::size_t(i)]);
                        memberPledged.add(i, (*found)[std::size_t(i)]);
                    }
                }
            }
            // The calendar month from the last two characters of yyyymm becomes its financial
            // position and then an index from 0 to 11. For example, "…03" gives 3, then its
            // position, say 1, then index 0.
            const int p = WorkCalendar.MonthOrdinal(month.asString().right(2).toInt()) - 1;
            const Currency s = sAmount.asCurrency();
            AccountRow& row = rows.back();
            // A month's sum replaces; the totals add (one row a month in a financial year).
            row.given.months[std::size_t(p)] = s;
            row.given.total += s;
            memberGiven.add(p, s);
        }

        // The page break only comes between printed members, never before the first.
        if (printedOne) {
            if (options.pageBreaks == 1)
                vp.NewPage();
        }
        printedOne = true;

        vp.setFontSize(8);
        vp.setTableBorder(HeadingBorder);
        vp.AddTableCells(HeadingFormat, {}, {QStringLiteral("Naam"), name.asString()});
        vp.AddTableCells(HeadingFormat, {}, {QStringLiteral("Wyk"), ward.asString()}, true);
        vp.AddTableCells(HeadingFormat, {}, {QStringLiteral("Adres"), street.asString()}, true);

        vp.setFontSize(6);
        vp.setTableBorder(StatementBorder);
        out.setContinuesTable(false);
        // Only the first account's table carries the column headers. Each account's table starts
        // new, because continueAfterFirst is false and the continue flag stays false.
        for (std::size_t i = 0; i < rows.size(); ++i)
            figuresTable(out, amount, i == 0 ? headers : QStringList(),
                         givenRow(amount, rows[i].accNo, rows[i].name, rows[i].given), rows[i].given, rows[i].pledged,
                         showPledges, false);

        vp.setText(QStringLiteral("\r\n"));
        vp.setFontSize(6);
        out.setContinuesTable(false);
        vp.setTableBorder(StatementBorder);
        // The total table carries the headers itself when the member has no account rows. It
        // starts a new table and then sets the flag so its pledge rows continue it.
        figuresTable(out, amount, rows.empty() ? headers : QStringList(),
                     givenRow(amount, QString(), txt(QStringLiteral("Totaal|Total")), memberGiven), memberGiven,
                     memberPledged, showPledges, true);
        // Without page breaks, a blank line separates one member from the next.
        if (options.pageBreaks != 1)
            vp.setText(QStringLiteral("\r\n"));
    }
    return out.Finish();
}
