#include "reports/contributions/WardIncomesReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"
#include "platform/db/ReadScope.h"
#include "platform/db/SqlFunctions.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/contributions/ContributionPeriod.h"

#include <QHash>

#include <map>
#include <vector>

namespace {

const QString DetailFormat = QStringLiteral("<1000|<1500|<2500|>1500|>1500|>1500");
const QString TotalsFormat = QStringLiteral("<2500|<2500|>1500|>1500|>1500");
const QString SummaryFormat = QStringLiteral("<2000|^2500|>1500|>1500|>1500");
const QString AmountFormat = QStringLiteral("#,##0.00");
constexpr int RowBorder = 10;
constexpr int MemberTotalBorder = 1;
constexpr int TotalBorder = 3;

QStringList detailHeaders()
{
    return Printout::Captions(txt("Lid nr|Naam|Rekening|Bydrae|Belofte|Verskil", "Member no|Name|Account|Contribution|Promise|Difference"));
}

QStringList summaryHeaders()
{
    return Printout::Captions(txt("Wyk|Bydraers|Bydraes|Beloftes|Verskil", "Ward|Contributors|Contributions|Promises|Difference"));
}

// Contribution, promise and difference from the ledger sum and the pledge.
QStringList amounts(Currency sum, Currency pledge)
{
    return {vb::Format(-sum, AmountFormat), vb::Format(pledge, AmountFormat), vb::Format(-(sum + pledge), AmountFormat)};
}

// Wards compare as the database compares them: without regard to case.
struct JetTextLess
{
    bool operator()(const QString& a, const QString& b) const { return compareJetText(a, b) < 0; }
};

// Per ward (the first field): the second field when counted, else the number of rows.
std::map<QString, long, JetTextLess> countsByWard(const std::shared_ptr<Recordset>& rows, bool counted)
{
    std::map<QString, long, JetTextLess> counts;
    Field ward = rows->Fields(0);
    for (; !rows->Eof(); rows->MoveNext())
        counts[ward.asString()] += counted ? long(rows->Fields(1).asLong()) : 1L;
    return counts;
}

// The current year's pledges over the period's months, by member and account as the database
// matches them (without regard to case).
class Pledges
{
public:
    explicit Pledges(const ContributionPeriod& period)
    {
        auto rows = MainDatabase->OpenRecordset(WardIncomesReport::PledgesSql(), dbOpenForwardOnly);
        Field memberNo = rows->Fields(QStringLiteral("MemberNo"));
        Field accNo = rows->Fields(QStringLiteral("AccNo"));
        for (; !rows->Eof(); rows->MoveNext())
            m_pledges.insert(key(memberNo.asString(), accNo.asString()), period.PledgeOf(rows, QStringLiteral("M")));
    }

    // Nothing when the member pledged nothing to the account.
    Currency of(const QString& memberNo, const QString& accNo) const { return m_pledges.value(key(memberNo, accNo)); }

private:
    static QString key(const QString& memberNo, const QString& accNo)
    {
        return memberNo.toCaseFolded() + QChar(0x1f) + accNo.toCaseFolded();
    }

    QHash<QString, Currency> m_pledges;
};

struct WardTotal
{
    QString ward;
    Currency given;
    Currency pledged;
};

// The run's working state: the header that the next row takes, the member and ward being
// printed and the wards done.
class WardIncomesRun
{
public:
    WardIncomesRun(const ReportOptions& options, Printout& out)
        : m_options(options), m_out(out), m_vp(out.vp()), m_pending(detailHeaders())
    {
    }

    void run(const std::shared_ptr<Recordset>& rows, const ContributionPeriod& period);

private:
    void wardHeading(const QString& ward);
    void memberTotal();
    void wardTotal();
    // On a page of its own after the wards; alone, on the first page, when there are none.
    void summaryPage(bool afterWards);
    // A row under the pending column headers; it continues the table unless a page, a ward or
    // a total began.
    void add(const QString& format, const QStringList& row) { m_out.Row(format, m_pending, row); }

    const ReportOptions& m_options;
    Printout& m_out;
    VSPrinter& m_vp;
    QStringList m_pending;
    QString m_memberCell;
    QString m_nameCell;
    Currency m_memberGiven, m_memberPledged;
    QString m_ward;
    Currency m_wardGiven, m_wardPledged;
    std::vector<WardTotal> m_wards;
};

void WardIncomesRun::run(const std::shared_ptr<Recordset>& rows, const ContributionPeriod& period)
{
    Field ward = rows->Fields(QStringLiteral("Wyk"));
    Field memberNo = rows->Fields(QStringLiteral("MemberNo"));
    Field accNo = rows->Fields(QStringLiteral("AccNo"));
    Field name = rows->Fields(QStringLiteral("LNaam"));
    Field accName = rows->Fields(QStringLiteral("LAccName"));
    Field sAmount = rows->Fields(QStringLiteral("SAmount"));
    // Nothing matched: no member, no ward, so no totals of an empty ward either; the summary
    // alone, with its total.
    if (rows->Eof()) {
        summaryPage(false);
        return;
    }
    m_memberCell = memberNo.asString();
    m_nameCell = name.asString();
    QString member = m_memberCell;
    const bool summary = m_options.summary == 1;
    const Pledges pledges(period);
    while (!rows->Eof()) {
        if (ward.asString() != m_ward)
            wardHeading(ward.asString());
        const Currency p = pledges.of(memberNo.asString(), accNo.asString());
        const Currency s = sAmount.asCurrency();
        m_vp.setTableBorder(RowBorder);
        m_memberGiven += s;
        m_wardGiven += s;
        m_memberPledged += p;
        m_wardPledged += p;
        if (!summary) {
            add(DetailFormat, QStringList{m_memberCell, m_nameCell, accNo.asString() + QStringLiteral(" - ") + accName.asString()}
                                  + amounts(s, p));
            m_pending.clear();
            m_memberCell.clear();
            m_nameCell.clear();
        }
        const QString lastWard = m_ward;
        rows->MoveNext();
        if (rows->Eof())
            break;
        // A member listed under two wards closes in each: the ward break also breaks the member.
        const bool newWard = ward.asString() != lastWard;
        if (memberNo.asString() != member || newWard) {
            memberTotal();
            member = memberNo.asString();
            m_memberCell = member;
            m_nameCell = name.asString();
        }
        if (newWard) {
            wardTotal();
            if (m_options.pageBreaks == 1)
                m_vp.NewPage();
        }
    }
    memberTotal();
    wardTotal();
    summaryPage(true);
}

void WardIncomesRun::wardHeading(const QString& ward)
{
    m_vp.Font().setSize(2);
    m_vp.setText(QStringLiteral("\r\n"));
    m_vp.Font().setSize(8);
    m_vp.setText(txt(QStringLiteral("Wyk|Ward")) + QStringLiteral(" : ") + ward);
    m_vp.setText(QStringLiteral("\r\n"));
    m_vp.Font().setSize(6);
    m_out.setContinuesTable(false);
    m_ward = ward;
    m_pending = detailHeaders();
}

void WardIncomesRun::memberTotal()
{
    const QString total = txt(QStringLiteral("Totaal|Total"));
    if (m_options.summary == 1) {
        m_vp.setTableBorder(RowBorder);
        add(DetailFormat, QStringList{m_memberCell, m_nameCell, total} + amounts(m_memberGiven, m_memberPledged));
    } else {
        m_vp.setTableBorder(MemberTotalBorder);
        add(TotalsFormat, QStringList{QString(), total} + amounts(m_memberGiven, m_memberPledged));
    }
    m_vp.setText(QStringLiteral("\r\n"));
    m_vp.Font().setSize(6);
    m_out.setContinuesTable(false);
    m_pending.clear();
    m_memberCell.clear();
    m_nameCell.clear();
    m_memberGiven = Currency();
    m_memberPledged = Currency();
}

void WardIncomesRun::wardTotal()
{
    m_vp.setTableBorder(TotalBorder);
    add(TotalsFormat, QStringList{txt(QStringLiteral("Totaal wyk |Total ward ")) + m_ward, QString()}
                          + amounts(m_wardGiven, m_wardPledged));
    m_vp.setText(QStringLiteral("\r\n"));
    m_vp.Font().setSize(6);
    m_out.setContinuesTable(false);
    m_pending.clear();
    m_wards.push_back({m_ward, m_wardGiven, m_wardPledged});
    m_wardGiven = Currency();
    m_wardPledged = Currency();
}

void WardIncomesRun::summaryPage(bool afterWards)
{
    m_pending = summaryHeaders();
    if (afterWards)
        m_vp.NewPage();
    m_vp.Font().setSize(10);
    m_vp.setText(txt(QStringLiteral("Opsomming|Summary")));
    m_vp.setText(QStringLiteral("\r\n"));
    m_vp.Font().setSize(8);
    m_vp.setTableBorder(RowBorder);
    // The counts of every ward at once: a query per ward would read the year's transactions
    // once for each ward.
    const std::map<QString, long, JetTextLess> wardMembers =
        countsByWard(MainDatabase->OpenRecordset(WardIncomesReport::WardMembersSql(), dbOpenSnapshot), true);
    const std::map<QString, long, JetTextLess> wardContributors = countsByWard(
        MainDatabase->OpenRecordset(WardIncomesReport::WardContributorsSql(), {m_options.dateFrom, m_options.dateTo},
                                    dbOpenSnapshot),
        false);
    const auto countOf = [](const std::map<QString, long, JetTextLess>& counts, const QString& ward) {
        const auto found = counts.find(ward);
        return found == counts.end() ? 0L : found->second;
    };
    long contributors = 0;
    long members = 0;
    Currency given, pledged;
    for (const WardTotal& w : m_wards) {
        const long wardMemberCount = countOf(wardMembers, w.ward);
        const long wardContributorCount = countOf(wardContributors, w.ward);
        add(SummaryFormat, QStringList{w.ward, QString::number(wardContributorCount) + u'/' + QString::number(wardMemberCount)}
                               + amounts(w.given, w.pledged));
        contributors += wardContributorCount;
        members += wardMemberCount;
        given += w.given;
        pledged += w.pledged;
    }
    m_vp.setTableBorder(TotalBorder);
    add(SummaryFormat, QStringList{txt(QStringLiteral("Totaal|Total")),
                                   QString::number(contributors) + u'/' + QString::number(members)}
                           + amounts(given, pledged));
}

} // namespace

QString WardIncomesReport::ContributionsSql(int accounts, bool leftOut)
{
    QStringList marks;
    for (int i = 0; i < accounts; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT Transactions.Wyk, Members.MemberNo, Accounts.AccNo, Last(Members.Naam) AS LNaam, "
                          "Last(Accounts.AccName) AS LAccName, Sum(TLines.Amount) AS SAmount ")
           + QStringLiteral(" FROM Accounts INNER JOIN ((Members INNER JOIN Transactions ON Members.MemberNo = "
                            "Transactions.LidNr) INNER JOIN TLines ON Transactions.TNo = TLines.TNo) ON Accounts.AccNo = "
                            "TLines.AccNo")
           + QStringLiteral(" WHERE Accounts.AccType = 3")
           + (leftOut && accounts == 0 ? QString()
                                       : (leftOut ? QStringLiteral(" AND Accounts.AccNo NOT IN (") : QStringLiteral(" AND Accounts.AccNo IN ("))
                                             + marks.join(u',') + u')')
           + QStringLiteral(" AND Transactions.TDate BETWEEN ? AND ?")
           + QStringLiteral(" GROUP BY Transactions.Wyk, Members.MemberNo, Accounts.AccNo")
           + QStringLiteral(" ORDER BY Transactions.Wyk, Members.MemberNo, Accounts.AccNo;");
}

QString WardIncomesReport::LeftOutSql(int accounts)
{
    QStringList marks;
    for (int i = 0; i < accounts; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT AccNo FROM Accounts WHERE AccType = 3 AND AccNo NOT IN (") + marks.join(u',') + u')';
}

QString WardIncomesReport::PledgesSql()
{
    return QStringLiteral("SELECT MemberNo, AccNo, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, M12 FROM Promises WHERE Year = 0");
}

QString WardIncomesReport::WardMembersSql()
{
    return QStringLiteral("SELECT Members.Wyk, Count(Members.MemberNo) AS CountOfMemberNo From Members ")
           + QStringLiteral(" WHERE Members.Wyk Is Not Null GROUP BY Members.Wyk");
}

QString WardIncomesReport::WardContributorsSql()
{
    return QStringLiteral("SELECT DISTINCT Wyk, LidNr FROM Transactions ")
           + QStringLiteral(" WHERE Wyk Is Not Null AND TDate BETWEEN ? AND ?");
}

ReportResult WardIncomesReport::Print(const ReportOptions& options)
{
    if (options.accounts.isEmpty())
        return ReportResult::NoAccountsSelected();
    const ContributionPeriod period(options);
    if (!period.CheckInThisYear())
        return ContributionPeriod::NotInThisYear();

    // The accounts left out and the lines are read at one moment.
    const ReadScope reads(MainDatabase);
    QVariantList chosen;
    for (const QString& accNo : options.accounts)
        chosen << accNo;
    // SQLite, without statistics, always starts from the listed accounts and looks up each
    // line's transaction at random: right for a few accounts, three times slower than reading
    // the transactions in order when most are chosen. Naming the few left out instead reads the
    // same lines in order.
    QVariantList leftOut;
    auto others = MainDatabase->OpenRecordset(LeftOutSql(int(chosen.size())), chosen, dbOpenForwardOnly);
    for (; !others->Eof() && leftOut.size() < chosen.size(); others->MoveNext())
        leftOut << others->Fields(0).asString();
    const bool byLeftOut = leftOut.size() < chosen.size();
    QVariantList values = byLeftOut ? leftOut : chosen;
    values << options.dateFrom << options.dateTo;
    // Read as laid out: the rows of a large year are never all held.
    auto rows = MainDatabase->OpenRecordset(ContributionsSql(int(values.size()) - 2, byLeftOut), values, dbOpenForwardOnly);

    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.StartDoc();
    out.TitleLine(Printout::FromTo(QStringLiteral("Wyks Inkomstes|Ward Incomes"), options.dateFrom, options.dateTo));
    WardIncomesRun(options, out).run(rows, period);
    return out.Finish();
}
