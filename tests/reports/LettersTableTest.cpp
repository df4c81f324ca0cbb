#include "MenuDriver.h"
#include "CaseName.h"
#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/export/LettersTable.h"

#include <QListWidget>
#include <QLocale>

namespace {

// On the accounts 003.001 and 003.002 over the financial year from March 2024, by hand:
//   M1  Botha      gifts Mar 100.00, Apr 50.00 = 150.00; promises 100.00 + 7.00 a month = 1,284.00
//   M3  Coetzee    Mar 30.00 (003.001), Apr 60.00 (003.002) = 90.00; promises 5.00 a month = 60.00
//   M4  Dreyer     Apr 20.00 and a reversal of 35.00, counted as a gift: 55.00
//   M5  Du Plessis Mar 75.00;  M6 Erasmus Apr 10.00;  O'2 O'Neil Jun 200.00;  M7 Fourie nothing
class LettersTableTest : public WardsFixture
{
protected:
    static ReportResult refill(int level = 0, int summary = 0,
                       const QStringList& accounts = {QStringLiteral("003.001"), QStringLiteral("003.002")},
                       const QDate& from = QDate(2024, 3, 1), const QDate& to = QDate(2025, 2, 28))
    {
        ReportOptions options;
        options.dateFrom = from;
        options.dateTo = to;
        options.level = level;
        options.summary = summary;
        options.accounts = accounts;
        return LettersTable::Refill(options);
    }

    static QStringList table(const QString& columns = QStringLiteral("MemberNo, Lastname, Totaal, BTotaal, Mar, BMar, Apr, BApr, Jun"))
    {
        return TemplateDatabase::rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Briewe ORDER BY MemberNo"));
    }

    static void addOldRow() { exec(QStringLiteral("INSERT INTO Briewe (MemberNo, Lastname) VALUES ('OLD', 'Earlier run')")); }

    // "Klaar" comes in the platform's box; the refill's own messages in the program's.
    QStringList klaarBoxes() const
    {
        QStringList out;
        for (const auto& box : m_boxes.shown())
            if (box.captions == BoxCodes::Captions::Platform)
                out << box.prompt + u'/' + box.title + u'/' + QString::number(box.style);
        return out;
    }
    std::vector<ScriptedDialogue::Shown> programBoxes() const
    {
        std::vector<ScriptedDialogue::Shown> out;
        for (const auto& box : m_boxes.shown())
            if (box.captions == BoxCodes::Captions::Program)
                out.push_back(box);
        return out;
    }

    // A refill that went through: no printout and no message, so its caller says "Klaar".
    static bool done(const ReportResult& result) { return !result.hasDocument() && !result.hasMessage(); }
};

TEST_F(LettersTableTest, WithoutAnAccountOnlyTheMessageAndTheTableAsItWas)
{
    addOldRow();
    const ReportResult result = refill(0, 0, {});
    EXPECT_FALSE(result.hasDocument());
    ASSERT_EQ(result.messages().size(), 1u);
    EXPECT_EQ(result.message(), QStringLiteral("No accounts selected"));
    EXPECT_EQ(result.style(), 48);
    EXPECT_EQ(table(QStringLiteral("MemberNo")), QStringList{"OLD"});
    EXPECT_TRUE(m_boxes.shown().empty()) << "the caller shows the message";
    EXPECT_TRUE(klaarBoxes().isEmpty());
}

TEST_F(LettersTableTest, OneRowPerMemberWithBothAccounts)
{
    addOldRow();
    EXPECT_TRUE(done(refill()));
    EXPECT_EQ(table(), (QStringList{
                           "M1|Botha|150|1284|100|107|50|107|0",
                           "M3|Coetzee|90|60|30|5|60|5|0",
                           "M4|Dreyer|55|0|0|0|55|0|0",
                           "M5|Du Plessis|75|0|75|0|0|0|0",
                           "M6|Erasmus|10|0|0|0|10|0|0",
                           "M7|Fourie|0|0|0|0|0|0|0",
                           "O'2|O'Neil|200|0|0|0|0|0|200",
                       }));
    EXPECT_EQ(table(QStringLiteral("Name, Title, District, Initials")).first(), QStringLiteral("Jan|Mnr|1|J"));
    EXPECT_TRUE(klaarBoxes().isEmpty()) << "the caller says it";
}

TEST_F(LettersTableTest, AddressesKeepTheirLineBreaksAndALongOneIsCutToTheColumn)
{
    refill();
    const auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT Postal, Street FROM Briewe WHERE MemberNo = 'M1'"),
                                                dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(QStringLiteral("Postal")).asString(), QStringLiteral("PO Box 1\r\nVarnhol"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Street")).asString(), QString(100, u'x'));
}

// A file whose Briewe holds narrower columns than a new one: each text is cut to the column of
// that file, and the row still goes in.
TEST_F(LettersTableTest, TextsAreCutToTheColumnsOfTheOpenFile)
{
    exec(QStringLiteral("DROP TABLE Briewe"));
    QString columns = QStringLiteral("MemberNo TEXT(14) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, Street TEXT(40), "
                                     "Lastname TEXT(4)");
    for (const char* text : {"Initials", "Name", "Title", "Postal", "District", "eMail", "Cell", "User1", "User2",
                             "User3", "User4", "User5", "User6"})
        columns += QStringLiteral(", ") + QString::fromLatin1(text) + QStringLiteral(" TEXT(50)");
    for (const char* month : {"Totaal", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"})
        columns += QStringLiteral(", %1 CURRENCY, B%1 CURRENCY").arg(QString::fromLatin1(month));
    exec(QStringLiteral("CREATE TABLE Briewe (") + columns + QStringLiteral(", Dec CURRENCY, BDEc CURRENCY)"));
    EXPECT_TRUE(done(refill()));
    EXPECT_EQ(table(QStringLiteral("MemberNo, Lastname, Street")).first(), QStringLiteral("M1|Both|") + QString(40, u'x'));
}

struct FilterCase
{
    const char* name;
    int level;
    int summary;
    QStringList members;
};

class LettersFilterTest : public LettersTableTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(LettersFilterTest, FiltersLeaveOutMembersWithoutContributionsOrPromises)
{
    refill(GetParam().level, GetParam().summary);
    EXPECT_EQ(table(QStringLiteral("MemberNo")), GetParam().members);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, LettersFilterTest,
    ::testing::Values(FilterCase{"None", 0, 0, {"M1", "M3", "M4", "M5", "M6", "M7", "O'2"}},
                      FilterCase{"Contributions", 1, 0, {"M1", "M3", "M4", "M5", "M6", "O'2"}},
                      FilterCase{"Promises", 0, 1, {"M1", "M3"}}, FilterCase{"Both", 1, 1, {"M1", "M3"}}),
    CaseName());

// The year starts in March: M1 is March, M10 December, M11 January and M12 February.
TEST_F(LettersTableTest, PromisesLandInTheirCalendarMonths)
{
    TestBooks()
        .addPledge({.memberNo = "M7", .accNo = "003.001",
                    .months = {"1", {}, {}, {}, {}, {}, {}, {}, {}, "10", "11", "12"}})
        .addPledge({.memberNo = "M7", .year = 1, .accNo = "003.001", .months = {"1000"}});
    refill(0, 0, {QStringLiteral("003.001")});
    EXPECT_EQ(table(QStringLiteral("MemberNo, BTotaal, BMar, BDEc, BJan, BFeb, BApr")).filter(QStringLiteral("M7")),
              QStringList{"M7|34|1|10|11|12|0"});
}

// Feb 2024 (999.00) and Feb 2025 (1.00) fall in one column.
TEST_F(LettersTableTest, APeriodOverTwelveMonthsAddsTheSameCalendarMonth)
{
    TestBooks().addTransaction(receipt({.tNo = "20", .date = QDate(2025, 2, 3), .memberNo = "M1", .ward = "1",
                                        .lines = {{"003.001", "-1.00"}}}));
    refill(0, 0, {QStringLiteral("003.001")}, QDate(2024, 1, 1), QDate(2025, 2, 28));
    EXPECT_EQ(table(QStringLiteral("MemberNo, Totaal, Feb, Mar")).first(), QStringLiteral("M1|1150|1000|100"));
}

TEST_F(LettersTableTest, TwoRunsLeaveOnlyTheSecondRunsRows)
{
    refill();
    refill(1, 1);
    EXPECT_EQ(table(QStringLiteral("MemberNo")), (QStringList{"M1", "M3"}));
}

// Three members share ward 1, so a unique index on the ward stops the refill at the second.
TEST_F(LettersTableTest, AFailureHalfWayLeavesTheTableAsItWasAndNoKlaar)
{
    addOldRow();
    exec(QStringLiteral("CREATE UNIQUE INDEX idxTestDistrict ON Briewe (District)"));
    EXPECT_THROW(refill(), DaoError);
    EXPECT_EQ(table(QStringLiteral("MemberNo, Lastname")), QStringList{"OLD|Earlier run"});
    EXPECT_TRUE(klaarBoxes().isEmpty());
}

// The menu's Print on "Prepare letters" says "Klaar" after a refill that went through, and only
// then: a refused or failed refill shows its own message and leaves the table as it was.
struct LettersMenuCase
{
    const char* name;
    bool chooseAccounts;
    bool failHalfWay;
    const char* box; // the start of the one message box shown, or nullptr
    int style;
    QStringList klaar;
    QStringList members;
};

class LettersMenuTest : public LettersTableTest, protected MenuDriver, public ::testing::WithParamInterface<LettersMenuCase>
{
};

TEST_P(LettersMenuTest, KlaarOnlyAfterARefillThatWentThrough)
{
    const LettersMenuCase& c = GetParam();
    addOldRow();
    if (c.failHalfWay)
        exec(QStringLiteral("CREATE UNIQUE INDEX idxTestDistrict ON Briewe (District)"));
    choose("MEMBriewe");
    if (c.chooseAccounts) {
        press("cmdAccount");
        auto* list = m_menu.findChild<QListWidget*>(QStringLiteral("lstAccounts"));
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(list->item(i)->text().startsWith(QLatin1String("003.00")));
        press("cmdSelectOk");
    }
    press("cmdPrint");
    const auto program = programBoxes();
    if (c.box) {
        ASSERT_EQ(program.size(), 1u);
        EXPECT_TRUE(program[0].prompt.startsWith(QLatin1String(c.box))) << program[0].prompt.toStdString();
        EXPECT_EQ(program[0].style, c.style);
    } else {
        EXPECT_TRUE(program.empty());
    }
    EXPECT_EQ(klaarBoxes(), c.klaar);
    EXPECT_EQ(table(QStringLiteral("MemberNo")), c.members);
    EXPECT_TRUE(m_previews.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Print, LettersMenuTest,
    ::testing::Values(
        LettersMenuCase{"Refilled", true, false, nullptr, 0, {"Klaar/Briewe/0"}, {"M1", "M3", "M4", "M5", "M6", "M7", "O'2"}},
        LettersMenuCase{"NoAccountChosen", false, false, "No accounts selected", 48, {}, {"OLD"}},
        LettersMenuCase{"FailedHalfWay", true, true, "Error ", 16, {}, {"OLD"}}),
    CaseName());

TEST_F(LettersTableTest, FiguresDoNotDependOnTheDecimalSeparator)
{
    exec(QStringLiteral("UPDATE TLines SET Amount = -100.25 WHERE TNo = '1' AND AccNo = '003.001'"));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    refill();
    QLocale::setDefault(before);
    EXPECT_EQ(table().first(), QStringLiteral("M1|Botha|150.25|1284|100.25|107|50|107|0"));
}

} // namespace
