/*
 * Checks the reports menu's receipt reprint. Each case sets the ReceiptPrint option, queues one
 * answer for the input box, runs RePrintReceipt and compares the returned warning and the printed
 * detail. The fixture adds a second receipt numbered 100 under transaction key "17", so a number
 * held by two receipts must pick one by key order.
 */
#include "CaseName.h"
#include "FinancialFixture.h"

#include "foundation/Globals.h"
#include "foundation/clsOptions.h"
#include "reports/ui/frmReportsMenu.h"

#include <optional>

namespace {

struct ReprintCase
{
    const char* name;
    // The answer given to the input box; std::nullopt is the Cancel case, which expects neither a
    // document nor a warning.
    std::optional<QString> typed;
    const char* receiptPrint; // the option, which the reprint overrides
    const char* printed;      // detail on the receipt shown, or null for none
    const char* message;      // the warning, or null for none
};

class ReceiptReprintTest : public FinancialFixture, public ::testing::WithParamInterface<ReprintCase>
{
protected:
    ReceiptReprintTest()
    {
        // A second receipt numbered 100; "17" comes before "2" in the key order.
        TestBooks().addTransaction(booked({.tNo = "17", .date = QDate(2024, 3, 17), .type = "R", .docNo = "100",
                                           .detail = "Second collection",
                                           .lines = {{"002.001", "20.00"}, {"003.001", "-20.00"}}}));
    }

    // Matches a substring, not a whole item, across every item of every page. Returns at the first
    // hit, and returns false for a document with no pages.
    static bool shows(const ReportDocument& doc, const QString& text)
    {
        for (const ReportPage& page : doc.pages)
            for (const ReportItem& item : page.items)
                if (item.text.contains(text))
                    return true;
        return false;
    }
};

TEST_P(ReceiptReprintTest, PrintsTheReceiptOfTheTypedNumberOnly)
{
    const ReprintCase& c = GetParam();
    // Set before the run. Cases "1" and "2" still expect the receipt, and exactly one box, so the
    // option causes no extra prompt.
    AppOptions.Item(QStringLiteral("ReceiptPrint")).setOptValue(QString::fromLatin1(c.receiptPrint));
    m_boxes.answerInput(c.typed);
    // The menu asks for the number; the reprint finds the receipt.
    frmReportsMenu menu;
    const ReportResult result = menu.RePrintReceipt();

    // Only the input box is shown; a warning comes back in the result, not as a second box.
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].kind, QStringLiteral("inputbox"));
    EXPECT_EQ(m_boxes.shown()[0].prompt, QStringLiteral("Type receipt number"));
    EXPECT_EQ(m_boxes.shown()[0].maxLength, 15);
    if (c.message) {
        EXPECT_EQ(result.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(result.style(), 48);
    } else {
        EXPECT_FALSE(result.hasMessage());
    }
    if (c.printed) {
        ASSERT_TRUE(result.hasDocument());
        EXPECT_TRUE(shows(result.document(), QString::fromLatin1(c.printed)));
        // As the receipt printout makes it, without page numbers.
        EXPECT_FALSE(shows(result.document(), QStringLiteral("Page 1 of")));
    } else {
        EXPECT_FALSE(result.hasDocument());
    }
}

// In "TwoReceiptsFirstInKeyOrder", "100" is on two receipts and "Second collection" under key "17"
// wins, because as text "17" sorts before "2". The quote cases expect the same not-found warning
// as an unused number.
INSTANTIATE_TEST_SUITE_P(
    Typed, ReceiptReprintTest,
    ::testing::Values(ReprintCase{"Cancel", std::nullopt, "3", nullptr, nullptr},
                      ReprintCase{"Receipt", QStringLiteral("103"), "3", "Concert tickets", nullptr},
                      ReprintCase{"OptionNeverStillPrints", QStringLiteral("101"), "1", "Camp fees", nullptr},
                      ReprintCase{"OptionAskStillPrintsUnasked", QStringLiteral("101"), "2", "Camp fees", nullptr},
                      ReprintCase{"TwoReceiptsFirstInKeyOrder", QStringLiteral("100"), "3", "Second collection", nullptr},
                      ReprintCase{"ChequeNumber", QStringLiteral("102"), "3", nullptr, "Receipt number does not exist"},
                      ReprintCase{"Quote", QStringLiteral("10'3"), "3", nullptr, "Receipt number does not exist"},
                      ReprintCase{"QuoteThatCouldCloseTheText", QStringLiteral("' OR ''='"), "3", nullptr,
                                  "Receipt number does not exist"}),
    CaseName());

} // namespace
