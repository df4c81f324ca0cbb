/*
 * Prints a contribution statement for one account over the financial year. Print opens a cross-tab
 * with one row per ward and member, with the member's gifts spread over month columns. At level 1
 * it also loads each member's pledge. Statement walks the rows once, printing a ward heading at
 * each change of ward, then each member's gift row and, at level 1, the pledge row under it. It
 * adds each month into per-ward arrays, which wardTotal prints and zeroes after each ward and once
 * more at the end.
 */
#include "reports/wards/WardContributionReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/wards/WardMonths.h"

#include <QHash>
#include <optional>

namespace {

// Fifteen columns: the name, the row's label, the year total, then twelve months.
const QString Layout = QStringLiteral("<2800|<700|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900|>900");
constexpr int FirstMonthField = 4; // after Wyk, MemberNo, MemName and PTotal

QString money(Currency amount)
{
    return vb::Format(amount, QStringLiteral("Currency"));
}

QString yearMonth(const QDate& date)
{
    // The year in four digits then the month in two, so month 3 ends in "03".
    return vb::Format(date.year(), QStringLiteral("0000")) + vb::Format(date.month(), QStringLiteral("00"));
}

// A member's pledge for the year, by financial month; a month left empty shows empty.
using Pledge = std::array<std::optional<Currency>, 12>;

// Several rows for one member merge into one pledge. A later row's filled month overwrites the
// earlier value, and its empty months keep what an earlier row gave.
QHash<QString, Pledge> loadPledges(const QString& accNo)
{
    QHash<QString, Pledge> out;
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT * FROM Promises WHERE Year = 0 AND AccNo = ?"), {accNo}, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        Pledge& pledge = out[rs->Fields(QStringLiteral("MemberNo")).asString()];
        for (int m = 0; m < 12; ++m) {
            const Field f = rs->Fields(QStringLiteral("M") + QString::number(m + 1));
            if (!f.isNull())
                pledge[std::size_t(m)] = f.asCurrency();
        }
    }
    return out;
}

class Statement
{
public:
    // Holds the options by reference, so they must outlive the Statement; Print builds and uses it
    // within one expression.
    explicit Statement(const ReportOptions& options)
        : m_options(options),
          m_headers(Printout::Captions(txt("Naam||Totaal", "Name||Total"))
                    + WardMonths::Headers())
    {
    }

    PrintedReport print(Recordset& rows, const QHash<QString, Pledge>& pledges, const QString& accNo)
    {
        VSPrinter& vp = m_out.vp();
        vp.setOrientation(VSPrinter::orLandscape);
        vp.StartDoc();
        m_out.TitleLine(Printout::FromTo(QStringLiteral("Bydraestaat|Contribution Statement"), m_options.dateFrom,
                                         m_options.dateTo)
                        + QStringLiteral(" - ") + txt("Rekening Nommer|Account Number") + QStringLiteral(": ") + accNo);
        // Taken once before the loop and read again on each row as the cursor moves.
        Field wyk = rows.Fields(QStringLiteral("Wyk"));
        Field memberNo = rows.Fields(QStringLiteral("MemberNo"));
        Field name = rows.Fields(QStringLiteral("MemName"));
        Field total = rows.Fields(QStringLiteral("PTotal"));
        std::optional<QString> ward;
        for (; !rows.Eof(); rows.MoveNext()) {
            const QString rowWard = wyk.asString();
            // The first row always opens a ward with afterWard false, so no total or page break
            // comes before the first heading.
            if (!ward || *ward != rowWard) {
                wardChange(ward.has_value(), rowWard);
                ward = rowWard;
            }
            // Set again on every row because a ward heading leaves the printer at 12-point bold.
            vp.setFontSize(6);
            vp.setFontBold(false);
            memberRow(rows, name.asString(), total.asCurrency());
            if (m_options.level == 1)
                pledgeRow(pledges.value(memberNo.asString()), pledges.contains(memberNo.asString()));
        }
        // Closes the last ward; with no rows at all it still prints one all-zero total.
        wardTotal();
        return m_out.Finish();
    }

private:
    void wardChange(bool afterWard, const QString& ward)
    {
        VSPrinter& vp = m_out.vp();
        if (afterWard)
            wardTotal();
        // With page breaks, every ward after the first starts a new page; without them, a blank
        // line separates the wards.
        if (m_options.pageBreaks == 1) {
            if (afterWard)
                vp.NewPage();
        } else {
            vp.setText(QStringLiteral("\r\n"));
        }
        vp.setFontSize(12);
        vp.setFontBold(true);
        vp.setText(QStringLiteral("Wyk : ") + ward + QStringLiteral("\r\n"));
        m_out.setContinuesTable(false);
    }

    void memberRow(Recordset& rows, const QString& name, Currency total)
    {
        const WardMonths::Row months = WardMonths::Read(rows, FirstMonthField);
        QStringList row{name, txt("Bydrae|Contrib"), money(total.abs())};
        // Gifts are shown without their sign but summed with it; the totals drop the sign only
        // when printed.
        for (std::size_t p = 0; p < 12; ++p) {
            row << QString();
            if (months.present[p]) {
                row.back() = money(months.amounts[p].abs());
                m_gifts[p] += months.amounts[p];
            }
        }
        m_out.Row(Layout, m_headers, row);
    }

    void pledgeRow(const Pledge& pledge, bool found)
    {
        QStringList row{QString(), txt("Belofte|Promise")};
        if (found) {
            Currency sum;
            QStringList cells;
            for (std::size_t p = 0; p < 12; ++p) {
                cells << QString();
                // Pledges are summed and printed with their sign, unlike the gifts.
                if (pledge[p]) {
                    sum += *pledge[p];
                    m_pledges[p] += *pledge[p];
                    cells.back() = money(*pledge[p]);
                }
            }
            row << money(sum) << cells;
        }
        // Under its member's row, on the same page or the next.
        m_out.ContinueRow(Layout, m_headers, row);
    }

    void wardTotal()
    {
        VSPrinter& vp = m_out.vp();
        vp.setText(QStringLiteral("\r\n"));
        m_out.setContinuesTable(false);
        Currency gifts, pledges, difference;
        QStringList giftCells, pledgeCells, differenceCells;
        for (std::size_t p = 0; p < 12; ++p) {
            // Per month, the gift's size less the pledge's size: a gift of -150 against a pledge
            // of 100 gives 50. The difference total adds these, and both are shown with their
            // sign.
            const Currency d = m_gifts[p].abs() - m_pledges[p].abs();
            gifts += m_gifts[p];
            pledges += m_pledges[p];
            difference += d;
            giftCells << money(m_gifts[p].abs());
            pledgeCells << money(m_pledges[p].abs());
            differenceCells << money(d);
        }
        vp.AddTableCells(Layout, m_headers,
                         QStringList{txt("Totaal|Total"), txt("Bydrae|Contrib"), money(gifts.abs())} + giftCells, false);
        if (m_options.level == 1) {
            vp.AddTableCells(Layout, {}, QStringList{QString(), txt("Beloftes|Promises"), money(pledges.abs())} + pledgeCells,
                             true);
            vp.AddTableCells(Layout, {}, QStringList{QString(), txt("Verskil|Diff"), money(difference)} + differenceCells,
                             true);
        }
        // Zeroed so that the next ward's sums start from nothing.
        m_gifts = {};
        m_pledges = {};
    }

    const ReportOptions& m_options;
    Printout m_out;
    const QStringList m_headers;
    std::array<Currency, 12> m_gifts{};
    std::array<Currency, 12> m_pledges{};
};

} // namespace

QString WardContributionReport::CrossTabSql()
{
    // PIVOT makes one column per TheMonth value after the four fixed fields, which is why the
    // months begin at field 4. PTotal is the member's sum over every month, and Last picks one of
    // the names.
    return QStringLiteral("TRANSFORM Sum(MTotal) AS YTotal")
           + QStringLiteral(" SELECT Wyk, MemberNo, Last(TheName) as MemName ,Sum(MTotal) AS PTotal")
           + QStringLiteral(" FROM qryWyksInkomste ") + QStringLiteral(" WHERE AccNo = ?")
           + QStringLiteral(" AND TheMonth BETWEEN ? AND ?") + QStringLiteral(" AND Wyk Like ?")
           + QStringLiteral(" GROUP BY Wyk, MemberNo") + QStringLiteral(" PIVOT TheMonth");
}

ReportResult WardContributionReport::Print(const ReportOptions& options)
{
    if (options.accounts.isEmpty())
        return ReportResult::NoAccountsSelected();
    // Only the first selected account is reported.
    const QString accNo = options.accounts.first();
    auto rows = MainDatabase->OpenRecordset(CrossTabSql(),
                                            {accNo, yearMonth(WorkCalendar.StartOfThisYear()),
                                             yearMonth(WorkCalendar.EndOfThisYear()), options.filter + u'*'},
                                            dbOpenSnapshot);
    // Loaded only at level 1, the only level that prints pledges.
    const QHash<QString, Pledge> pledges = options.level == 1 ? loadPledges(accNo) : QHash<QString, Pledge>();
    return Statement(options).print(*rows, pledges, accNo);
}
