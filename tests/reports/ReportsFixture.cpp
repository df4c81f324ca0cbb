/*
 * Sets the globals that the reports read and gives the report tests small helpers: raw SQL on the
 * main database, transaction builders, and accessors that record a failure yet still return an
 * empty object when a preview or document is missing, so a test can go on checking without a null
 * reference.
 */
#include "ReportsFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

ReportsFixture::ReportsFixture()
{
    // Language 1 and a financial year from March give the English captions and the 1 March to
    // end-February years the tests expect.
    AppLanguage.setLanguage(1);
    WorkCalendar.setFirstMonthOfFinYear(3);
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol");
}

ReportsFixture::~ReportsFixture() = default;

void ReportsFixture::exec(const QString& sql)
{
    // dbFailOnError makes a failing statement raise an error rather than being passed over.
    MainDatabase->Execute(sql, dbFailOnError);
}

TestBooks::Transaction ReportsFixture::journal(TestBooks::Transaction t)
{
    t.type = QStringLiteral("J");
    t.docNo = QStringLiteral("J") + t.tNo;
    t.detail = QStringLiteral("Journal ") + t.tNo;
    return t;
}

ReportsFixture::Lines ReportsFixture::againstBank(const QString& accNo, const char* amount)
{
    // The amount must be text that Currency::parse accepts, such as "-25.00"; the bank line gets
    // -a, so the pair sums to zero.
    const Currency a = *Currency::parse(QString::fromLatin1(amount));
    return {{accNo, a}, {QStringLiteral("002.001"), -a}};
}

const PreviewWatcher::Shown& ReportsFixture::shownOnce() const
{
    EXPECT_EQ(m_previews.shown().size(), 1u);
    // A function-local static, so the returned reference outlives the call when nothing was shown.
    static const PreviewWatcher::Shown none;
    return m_previews.shown().empty() ? none : m_previews.shown().front();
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

const ReportDocument& ReportsFixture::documentOf(const ReportResult& result)
{
    EXPECT_TRUE(result.hasDocument()) << result.message().toStdString();
    // Same pattern as shownOnce: a static empty document keeps the reference valid when the result
    // has none.
    static const ReportDocument none;
    return result.hasDocument() ? result.document() : none;
}
