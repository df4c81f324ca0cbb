#include "CaseName.h"
#include "platform/report/ReportMetrics.h"
#include "platform/report/ReportStyle.h"

#include <gtest/gtest.h>

namespace {

// Widths are summed from letters and kerned pairs instead of shaped by Qt; every table layout
// rests on them, so each must be exactly Qt's, and a text just too wide must not fit.
struct WidthCase
{
    const char* name;
    const char* text; // UTF-8
};

const WidthCase widthCases[] = {
    {"Empty", ""},
    {"Balance", "28595053.32 DT "},
    {"BalanceAfrikaansKerned", "1234567.89 KT "},
    {"CreditSide", "-0.05 CR "},
    {"KernedCapitals", "AVATAR Tj To Yo LT"},
    {"PunctuationAfterT", "T. T, T- R. W."},
    {"LigatureCandidates", "office affluent ffi fl"},
    {"Detail", "Transaction 16272"},
    {"Latin1Letters", "Caf\xc3\xa9 r\xc3\xaa\xc3\xabl \xc3\xb4 \xc3\x85ngstr\xc3\xb6m"},
    {"NonBreakingSpace", "12\xc2\xa0" "345.00"},
    {"SoftHyphen", "Ge\xc2\xadmeente"},
    {"PastLatin1", "\xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x82\xac 5"},
    {"Spaces", "  a  b  "},
    {"Page", "Page 263 of 463"},
};

class MeasuredWidth : public ::testing::TestWithParam<WidthCase>
{
};

TEST_P(MeasuredWidth, IsQtsToTheBitAndFitsExactlyWithinIt)
{
    const QString text = QString::fromUtf8(GetParam().text);
    ReportDocument document;
    for (const double size : {9.0, 6.25, 12.0})
        for (const bool bold : {false, true})
            document.fontIndex(ReportFont{ReportStyle::defaultFontName(), size, bold});
    ReportMetrics metrics(document);
    for (int font = 0; font < int(document.fonts.size()); ++font) {
        const QFontMetricsF qt(ReportMetrics::qfont(document.font(font)));
        const double exact = qt.horizontalAdvance(text);
        // Twice: the second answer comes from what the first learnt.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(metrics.width(font, text), exact) << "font " << font << " pass " << pass;
            EXPECT_TRUE(metrics.fits(font, text, exact)) << "font " << font;
            if (exact > 0) {
                EXPECT_FALSE(metrics.fits(font, text, exact - 1.0 / 64)) << "font " << font;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasuredWidth, ::testing::ValuesIn(widthCases), CaseName());

} // namespace
