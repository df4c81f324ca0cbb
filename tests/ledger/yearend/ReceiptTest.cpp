/*
 * Tests when clsTransaction::PrintReceipt shows a receipt and what the receipt contains. Each test
 * starts from a receipt dated 28/02/2006 whose bank line of −150.50 is split to Donations 100 and
 * Collections 50.50. A PreviewWatcher captures every document shown. The helpers pick page-0 body
 * items by kind to compare texts, table rows, fonts and rectangles. Options are changed through
 * AppOptions for the print decision and the picture.
 */
#include "CaseName.h"
#include "BooksFixture.h"
#include "PreviewWatcher.h"
#include "ReportDump.h"
#include "ReportPages.h"
#include "TestSeams.h"

#include "foundation/Globals.h"
#include "foundation/printout/ReportResult.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/report/ReportStyle.h"

#include <QImage>
#include <QTemporaryDir>
#include <cmath>

namespace {

class ReceiptTest : public BooksFixture
{
protected:
    ReceiptTest()
    {
        // The transaction is cleared before its fields are set.
        m_receipt.Clear();
        m_receipt.setTDate(QDate(2006, 2, 28));
        m_receipt.setTType(QStringLiteral("R"));
        m_receipt.setDocNo(QStringLiteral("501"));
        m_receipt.setTDetail(QStringLiteral("J Smit"));
        m_receipt.setNotes(QStringLiteral("Building fund"));
        // The lines balance: −150.50 + 100 + 50.50 = 0.
        m_receipt.Lines().Add(QStringLiteral("002.001"), money("-150.50"));
        m_receipt.Lines().Add(QStringLiteral("004.001"), money("100"));
        m_receipt.Lines().Add(QStringLiteral("004.002"), money("50.50"));
    }

    static void setOption(const char* key, const QString& value)
    {
        AppOptions.Item(QString::fromLatin1(key)).setOptValue(value);
    }

    // The one receipt shown; fails when there is not exactly one.
    const ReportDocument& shownReceipt() const
    {
        // EXPECT is used because gtest's ASSERT macros only work in functions that return void.
        EXPECT_EQ(m_capture.shown().size(), 1u);
        return m_capture.shown().front().document;
    }

    static std::vector<ReportItem> body(const ReportDocument& doc, int kind)
    {
        std::vector<ReportItem> out;
        // Only page 0 is searched; receipts here are one page.
        for (const ReportItem& item : doc.pages.at(0).items)
            if (item.role == ReportItem::Body && item.kind == kind)
                out.push_back(item);
        return out;
    }
    static QStringList bodyTexts(const ReportDocument& doc)
    {
        QStringList out;
        for (const ReportItem& item : doc.pages.at(0).items)
            if (item.role == ReportItem::Body && (item.kind == ReportItem::Text || item.kind == ReportItem::Cell))
                out << item.text;
        return out;
    }
    // The cells of each table row, in order, as "a|b|c".
    static QStringList tableRows(const ReportDocument& doc)
    {
        QStringList out;
        int row = -1;
        // A new row starts when item.row changes, and each later cell in the same row is preceded
        // by '|'. Date, an empty cell and the receipt number give "Date : 28/02/2006||Receipt no :
        // 501".
        for (const ReportItem& item : body(doc, ReportItem::Cell)) {
            if (item.row != row) {
                out << QString();
                row = item.row;
            } else {
                out.back() += u'|';
            }
            out.back() += item.text;
        }
        return out;
    }
    static const ReportItem& textItem(const ReportDocument& doc, const QString& text)
    {
        for (const ReportItem& item : doc.pages.at(0).items)
            if (item.kind == ReportItem::Text && item.text == text)
                return item;
        // The failure is recorded, and a static default item is returned so the caller can go on.
        ADD_FAILURE() << "no text " << text.toStdString();
        static ReportItem none;
        return none;
    }

    clsTransaction m_receipt;
    PreviewWatcher m_capture;
};

// --- whether a receipt prints -----------------------------------------------------------

struct DecisionCase
{
    const char* name;
    const char* type;
    // The ReceiptPrint option value set for the case.
    const char* receiptPrint;
    // When true, PrintReceipt is called with true instead of with no argument.
    bool withFlag;
    int answer; // 0: no question expected
    bool printed;
};

class ReceiptDecisionTest : public ReceiptTest, public ::testing::WithParamInterface<DecisionCase>
{
};

TEST_P(ReceiptDecisionTest, PrintsOnlyReceiptsAndAsksOnlyWhenTheOptionSaysSo)
{
    const DecisionCase& c = GetParam();
    m_receipt.setTType(QString::fromLatin1(c.type));
    setOption("ReceiptPrint", QString::fromLatin1(c.receiptPrint));
    // A reply is scripted only when a question is expected.
    if (c.answer != 0)
        m_boxes.answerMsgBox(c.answer);

    if (c.withFlag)
        m_receipt.PrintReceipt(true);
    else
        m_receipt.PrintReceipt();

    EXPECT_EQ(m_capture.shown().size(), c.printed ? 1u : 0u);
    if (c.answer != 0) {
        // The question is asked once, as a yes/no box under the program title.
        ASSERT_EQ(m_boxes.shown().size(), 1u);
        EXPECT_EQ(m_boxes.shown()[0].prompt, QStringLiteral("Print receipt|"));
        EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::YesNoQuestion);
        EXPECT_EQ(m_boxes.shown()[0].title, ProgramTitle());
    } else {
        EXPECT_TRUE(m_boxes.shown().empty());
    }
}

// Types other than R never print, even with the flag and option 3. With R, option 1 prints only
// with the flag, option 2 asks unless the flag is given and prints on Yes, and option 3 prints
// without asking.
const DecisionCase decisionCases[] = {
    {"ChequeAlways", "C", "3", false, 0, false},
    {"JournalReprint", "J", "3", true, 0, false},
    {"DepositReprint", "D", "3", true, 0, false},
    {"OpeningBalanceAlways", "S", "3", false, 0, false},
    {"NeverAfterEntry", "R", "1", false, 0, false},
    {"NeverButReprint", "R", "1", true, 0, true},
    {"OnDemandAnsweredNo", "R", "2", false, BoxCodes::No, false},
    {"OnDemandAnsweredYes", "R", "2", false, BoxCodes::Yes, true},
    {"OnDemandReprintDoesNotAsk", "R", "2", true, 0, true},
    {"Always", "R", "3", false, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Receipt, ReceiptDecisionTest, ::testing::ValuesIn(decisionCases),
                         CaseName());

// --- what a receipt shows ---------------------------------------------------------------

TEST_F(ReceiptTest, DrawsTheReceiptFromTheRecord)
{
    m_receipt.PrintReceipt(true);
    const ReportDocument& doc = shownReceipt();
    ASSERT_EQ(doc.pageCount(), 1);
    // The preview is shown modally.
    EXPECT_TRUE(m_capture.shown().front().modal);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), QStringList{CongregationTitle});

    // The amount in words names each digit: 150.50 gives "One Five Zero Rand Five Zero cents".
    EXPECT_EQ(bodyTexts(doc),
              (QStringList{"Receipt", "Date : 28/02/2006", "", "Receipt no : 501", "Greatfully received from : ",
                           "J Smit", "The amount of : ", "R150.50 (One Five Zero Rand Five Zero cents)", "",
                           "Donations", "R100.00", "", "", "Collections", "R50.50", "", "Note : ", "Building fund"}));
    // The main line (the bank) is not listed; the split lines stand without their sign.
    EXPECT_EQ(tableRows(doc), (QStringList{"Date : 28/02/2006||Receipt no : 501", "|Donations|R100.00|",
                                           "|Collections|R50.50|"}));

    // The title is 16 point bold, centred across the page by its width rounded to whole twips.
    const ReportItem& title = textItem(doc, QStringLiteral("Receipt"));
    EXPECT_EQ(doc.font(title.font).size, 16.0);
    EXPECT_TRUE(doc.font(title.font).bold);
    const double width = doc.pages[0].width;
    // The left edge is half of the page width minus the rounded title width.
    EXPECT_DOUBLE_EQ(title.rect.left(), (width - std::nearbyint(title.rect.width())) / 2);
    // The payer and the amount are bold, their captions not.
    EXPECT_FALSE(doc.font(textItem(doc, QStringLiteral("Greatfully received from : ")).font).bold);
    EXPECT_TRUE(doc.font(textItem(doc, QStringLiteral("J Smit")).font).bold);
    EXPECT_TRUE(doc.font(textItem(doc, QStringLiteral("R150.50 (One Five Zero Rand Five Zero cents)")).font).bold);
    EXPECT_EQ(doc.font(textItem(doc, QStringLiteral("Note : ")).font).size, 12.0);

    // The rule across the page below the note, and no picture without "ReceiptFile".
    const auto lines = body(doc, ReportItem::Line);
    // Exactly one rule is drawn, from x 0 to the full page width.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rect.left(), 0.0);
    EXPECT_EQ(lines[0].rect.right(), width);
    EXPECT_GE(lines[0].rect.top(), textItem(doc, QStringLiteral("Note : ")).rect.bottom());
    EXPECT_TRUE(body(doc, ReportItem::Picture).empty());
    // No page numbers.
    for (const QString& text : doc.texts(0))
        EXPECT_FALSE(text.startsWith(QStringLiteral("Page "))) << text.toStdString();
}

// The receipt compared whole with the expected document; the payer and an account's name
// hold a "|".
TEST_F(ReceiptTest, ReceiptGolden)
{
    // The clock is pinned, so the document built does not depend on the time of the run.
    const FixedClock clock(QDateTime(QDate(2006, 3, 1), QTime(9, 0)));
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET AccName = 'Donations | building' WHERE AccNo = '004.001'"));
    m_receipt.setTDetail(QStringLiteral("J | A Smit"));
    // ReceiptPrintout builds the document without showing it; an empty result fails the test.
    const std::optional<PrintedReport> printed = m_receipt.ReceiptPrintout();
    ASSERT_TRUE(printed);
    ExpectGoldenDocument(printed->document, QStringLiteral("ReceiptThreeLines"));
}

TEST_F(ReceiptTest, AfrikaansReceiptUsesTheAfrikaansTexts)
{
    // Language 0 gives these texts. Each is checked for presence only, not for order.
    AppLanguage.setLanguage(0);
    m_receipt.PrintReceipt(true);
    const QStringList texts = bodyTexts(shownReceipt());
    // The expected texts are UTF-8 literals, so they are read with fromUtf8.
    for (const char* expected : {"Kwitansie", "Datum : 28/02/2006", "Kwitansie nr : 501", "Met dank ontvang van : ",
                                 "Die bedrag van : ", "R150.50 (Een Vyf Nul Rand Vyf Nul sent)", "Nota : "})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(ReceiptTest, OneLineReceiptHasTheAmountAndNoAccountRows)
{
    // The split lines are removed, so only the bank line of 7.05 is left.
    m_receipt.Lines().RemoveAll();
    m_receipt.Lines().Add(QStringLiteral("002.001"), money("7.05"));
    m_receipt.PrintReceipt(true);
    const ReportDocument& doc = shownReceipt();
    EXPECT_TRUE(bodyTexts(doc).contains(QStringLiteral("R7.05 (Seven Rand Zero Five cents)")));
    // Only the date row is left, and the rule is still drawn.
    EXPECT_EQ(tableRows(doc), QStringList{QStringLiteral("Date : 28/02/2006||Receipt no : 501")});
    EXPECT_EQ(body(doc, ReportItem::Line).size(), 1u);
}

TEST_F(ReceiptTest, PictureFillsTheBoxBelowTheRule)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    // A 400 by 200 picture has a 2:1 ratio. It is wider than the box, so its width is the limit
    // and its height is half of that.
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(file));
    setOption("ReceiptFile", file);

    m_receipt.PrintReceipt(true);
    const ReportDocument& doc = shownReceipt();
    const auto pictures = body(doc, ReportItem::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    const QRectF box = pictures[0].rect;
    const ReportPage& page = doc.pages[0];
    const double ruleY = body(doc, ReportItem::Line).at(0).rect.top();
    // Fitted into x 2000 .. page width - 2000, from the rule down to the bottom margin.
    EXPECT_GE(box.left(), 2000.0 - 0.5);
    EXPECT_LE(box.right(), page.width - 2000 + 0.5);
    EXPECT_GE(box.top(), ruleY - 0.5);
    EXPECT_LE(box.bottom(), page.height - ReportStyle::MarginBottom + 0.5);
    EXPECT_NEAR(box.width(), page.width - 4000, 0.5); // a wide picture takes the full width
    EXPECT_NEAR(box.width() / box.height(), 2.0, 0.01);
}

TEST_F(ReceiptTest, UnreadablePictureIsLeftOutAndTheReceiptStillPrints)
{
    QTemporaryDir dir;
    // A file that does not exist and a folder both count as unreadable.
    const QString files[] = {dir.filePath(QStringLiteral("missing.png")), dir.path()};
    for (const QString& file : files) {
        setOption("ReceiptFile", file);
        // The count is taken before each print, so each pass checks exactly one new document.
        const std::size_t before = m_capture.shown().size();
        m_receipt.PrintReceipt(true);
        ASSERT_EQ(m_capture.shown().size(), before + 1) << file.toStdString();
        const ReportDocument& doc = m_capture.shown().back().document;
        EXPECT_TRUE(body(doc, ReportItem::Picture).empty());
        EXPECT_EQ(body(doc, ReportItem::Line).size(), 1u);
    }
}

} // namespace
