#include "ReportsFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

ReportsFixture::ReportsFixture()
{
    AppLanguage.setLanguage(1);
    WorkCalendar.setFirstMonthOfFinYear(3);
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol");
}

ReportsFixture::~ReportsFixture() = default;

void ReportsFixture::exec(const QString& sql)
{
    MainDatabase->Execute(sql, dbFailOnError);
}

void ReportsFixture::addAccount(const QString& accNo, const QString& name, long accType, bool group)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {accNo, int(accType), group, accNo.left(3).toInt(), accNo.mid(4).toInt(), name}, dbFailOnError);
}

void ReportsFixture::addTransaction(const QString& tNo, const QDate& date, const Lines& lines)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail) "
                                         "VALUES (?, ?, 'J', ?, ?)"),
                          {tNo, date, QStringLiteral("J") + tNo, QStringLiteral("Journal ") + tNo}, dbFailOnError);
    int seq = 0;
    for (const auto& [accNo, amount] : lines)
        MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                              {tNo, seq++, accNo, QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount)))},
                              dbFailOnError);
}

const ReportShowCapture::Shown& ReportsFixture::shownOnce() const
{
    EXPECT_EQ(m_capture.shown().size(), 1u);
    static const ReportShowCapture::Shown none;
    return m_capture.shown().empty() ? none : m_capture.shown().front();
}

QStringList ReportsFixture::tableRows(const ReportDocument& doc, int page)
{
    return ReportPages::tableRows(doc, page);
}

std::vector<QStringList> ReportsFixture::tableCells(const ReportDocument& doc, int page)
{
    return ReportPages::tableCells(doc, page);
}

QStringList ReportsFixture::texts(const ReportDocument& doc, int page)
{
    return ReportPages::texts(doc, page);
}
