/*
 * Tests how typed dates are read, and the DateField widget that uses that reading. TypedDate::Read
 * is checked on its own through two tables, one of accepted shapes and one of refused text, each
 * read against the fixed Today and a given format. DateFieldTest places a DateField and a plain
 * QLineEdit in a shown window, fixes the clock at Today and the short date format at day first,
 * and restores both afterwards. typeOver tabs into the field from the other edit and leave tabs
 * out again, so these focus changes decide when typed text is taken.
 */
#include "CaseName.h"
#include "platform/core/ProgramServices.h"
#include "platform/format/Format.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/TypedDate.h"

#include <QApplication>
#include <cctype>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The reference date: parts left out of the typed text are taken from it, and the today shortcuts
// resolve to it.
const QDate Today(2026, 3, 18);

// --- reading typed text ------------------------------------------------------------------

struct TypedCase
{
    const char* name;
    const char* format;
    const char* typed;
    // An invalid QDate here means the text must be refused.
    QDate expected; // invalid: refused
};

class TypedDateCases : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(TypedDateCases, ReadsTheDateTypedOrRefusesItWithoutMovingIt)
{
    const TypedCase& c = GetParam();
    const QDate read = TypedDate::Read(QString::fromUtf8(c.typed), QString::fromLatin1(c.format), Today);
    EXPECT_EQ(read, c.expected) << c.typed;
}

const char* const DayFirst = "dd/MM/yyyy";

// Worked examples: "011226" is split into day 01, month 12 and year 26. With Today in 2026, year
// 26 becomes 2026 and 46 becomes 2046, but 47 becomes 1947, so a two-digit year at most 20 years
// ahead stays in this century. "5/11" takes the current year, "7" takes the current month and
// year, and the order of day and month follows the format given.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TypedDateCases,
    ::testing::Values(
        TypedCase{"WholeDate", DayFirst, "01/12/2026", QDate(2026, 12, 1)},
        TypedCase{"SingleDigits", DayFirst, "1/2/2025", QDate(2025, 2, 1)},
        TypedCase{"BlanksAround", DayFirst, "  1/2/2025 ", QDate(2025, 2, 1)},
        TypedCase{"Dashes", DayFirst, "1-12-2026", QDate(2026, 12, 1)},
        TypedCase{"Points", DayFirst, "1.12.2026", QDate(2026, 12, 1)},
        TypedCase{"TwoDigitYear", DayFirst, "01/12/26", QDate(2026, 12, 1)},
        TypedCase{"TwoDigitYearLastCentury", DayFirst, "01/12/47", QDate(1947, 12, 1)},
        TypedCase{"TwoDigitYearAhead", DayFirst, "01/12/46", QDate(2046, 12, 1)},
        TypedCase{"DayAndMonthTakeThisYear", DayFirst, "5/11", QDate(2026, 11, 5)},
        TypedCase{"EightDigits", DayFirst, "01122026", QDate(2026, 12, 1)},
        TypedCase{"SixDigits", DayFirst, "011226", QDate(2026, 12, 1)},
        TypedCase{"FourDigits", DayFirst, "0112", QDate(2026, 12, 1)},
        TypedCase{"DayOfThisMonth", DayFirst, "7", QDate(2026, 3, 7)},
        TypedCase{"Today", DayFirst, "today", Today},
        TypedCase{"TodayShort", DayFirst, "T", Today},
        TypedCase{"Vandag", DayFirst, "vandag", Today},
        TypedCase{"VandagShort", DayFirst, "v", Today},
        TypedCase{"LeapDay", DayFirst, "29/02/2024", QDate(2024, 2, 29)},
        TypedCase{"MonthFirstFormat", "MM/dd/yyyy", "12/01/2026", QDate(2026, 12, 1)},
        TypedCase{"MonthFirstDigits", "MM/dd/yyyy", "12012026", QDate(2026, 12, 1)},
        TypedCase{"YearFirstFormat", "yyyy/MM/dd", "2026/12/01", QDate(2026, 12, 1)},
        TypedCase{"YearFirstDigits", "yyyy-MM-dd", "20261201", QDate(2026, 12, 1)},
        TypedCase{"YearFirstMonthAndDay", "yyyy/MM/dd", "12/01", QDate(2026, 12, 1)}),
    CaseName());

// Out-of-range parts are refused, not rolled over: 31/04 does not become the first of May. "32"
// fails as a day of the current month. Five digits, three-digit years or days, empty or extra
// parts, and letters other than the today words match no accepted shape.
INSTANTIATE_TEST_SUITE_P(
    Refused, TypedDateCases,
    ::testing::Values(TypedCase{"NoLeapDayIn2023", DayFirst, "29/02/2023", QDate()},
                      TypedCase{"ThirtyFirstOfApril", DayFirst, "31/04/2024", QDate()},
                      TypedCase{"MonthThirteen", DayFirst, "15/13/2024", QDate()},
                      TypedCase{"MonthThirteenAsDigits", DayFirst, "15132024", QDate()},
                      TypedCase{"DayNought", DayFirst, "00/12/2026", QDate()},
                      TypedCase{"DayThirtyTwoOfThisMonth", DayFirst, "32", QDate()},
                      TypedCase{"ThirtyFirstOfApril2DigitYear", DayFirst, "310424", QDate()},
                      TypedCase{"MonthFirstThirteenth", "MM/dd/yyyy", "13/01/2026", QDate()},
                      TypedCase{"Empty", DayFirst, "", QDate()},
                      TypedCase{"Letters", DayFirst, "tomorrow", QDate()},
                      TypedCase{"LettersInTheDate", DayFirst, "1/dec/2026", QDate()},
                      TypedCase{"FiveDigits", DayFirst, "01122", QDate()},
                      TypedCase{"ThreeDigitYear", DayFirst, "1/12/202", QDate()},
                      TypedCase{"FourParts", DayFirst, "1/12/2026/1", QDate()},
                      TypedCase{"EmptyPart", DayFirst, "1//2026", QDate()},
                      TypedCase{"ThreeDigitDay", DayFirst, "001/12/2026", QDate()}),
    CaseName());

// --- the field ---------------------------------------------------------------------------

class DateFieldTest : public ::testing::Test
{
protected:
    DateFieldTest()
    {
        // The today shortcuts and the missing date parts are resolved against this fixed clock.
        ProgramServices::setClock([] { return QDateTime(Today, QTime(9, 30)); });
        // The short date format is kept so the destructor can put it back, then set to day first
        // for these tests.
        m_saved = RegionalSettings::instance().shortDateFormat;
        RegionalSettings::instance().shortDateFormat = QStringLiteral("dd/MM/yyyy");
        m_window.resize(300, 80);
        m_field = new DateField(&m_window);
        m_other = new QLineEdit(&m_window);
        // Places the other edit below the field, so the two do not overlap.
        m_other->move(0, 40);
        m_field->setValue(QDate(2024, 6, 15));
        m_window.show();
        m_window.activateWindow();
        // Focus and key events reach the widgets only once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    ~DateFieldTest() override
    {
        // Restores the clock and the format that the constructor changed.
        ProgramServices::setClock({});
        RegionalSettings::instance().shortDateFormat = m_saved;
    }

    // The field's inner text editor, found by its object name.
    QLineEdit* text() const { return m_field->findChild<QLineEdit*>(QStringLiteral("dateText")); }
    // The clerk tabs into the field (which selects its text) and types over it.
    void typeOver(const QString& typed)
    {
        m_other->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_other, Qt::Key_Tab);
        ASSERT_TRUE(text()->hasFocus());
        // All the text must be selected on entry, so the typed keys replace it instead of being
        // added to it.
        ASSERT_EQ(text()->selectedText(), text()->text());
        QTest::keyClicks(text(), typed);
    }
    // A Tab from the field takes focus back to the other edit, as the first test checks.
    void leave() { QTest::keyClick(text(), Qt::Key_Tab); }

    QWidget m_window;
    DateField* m_field = nullptr;
    QLineEdit* m_other = nullptr;
    QString m_saved;
};

TEST_F(DateFieldTest, AWholeDateTypedOverTheShownOneIsTakenOnLeaving)
{
    typeOver(QStringLiteral("01/12/2026"));
    leave();
    EXPECT_TRUE(m_other->hasFocus());
    EXPECT_EQ(m_field->Value(), QDate(2026, 12, 1));
    // The text shown is rewritten in the field's date format.
    EXPECT_EQ(m_field->Text(), QStringLiteral("01/12/2026"));
    EXPECT_FALSE(m_field->Refused());
}

TEST_F(DateFieldTest, AShortcutShowsTheWholeDateItStandsFor)
{
    typeOver(QStringLiteral("0112"));
    // Return takes the typed text without leaving the field.
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_EQ(m_field->Text(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(m_field->Value(), QDate(2026, 12, 1));

    typeOver(QStringLiteral("t"));
    leave();
    // The shortcut "t" is replaced by today's date in full.
    EXPECT_EQ(m_field->Text(), QStringLiteral("18/03/2026"));
    EXPECT_EQ(m_field->Value(), Today);
}

TEST_F(DateFieldTest, TypedTextIsTakenWhenTheValueIsReadBeforeTheFieldIsLeft)
{
    typeOver(QStringLiteral("2/1/2025"));
    // Reading Value() takes the pending text even while the field still has focus.
    EXPECT_EQ(m_field->Value(), QDate(2025, 1, 2));
    EXPECT_EQ(m_field->Text(), QStringLiteral("02/01/2025"));
}

class ImpossibleDate : public DateFieldTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ImpossibleDate, IsShownAsTypedAndRefusedAndGivesNoDate)
{
    const QString typed = QString::fromLatin1(GetParam());
    typeOver(typed);
    leave();
    EXPECT_TRUE(m_field->Refused());
    // Text that is refused stays exactly as typed.
    EXPECT_EQ(m_field->Text(), typed) << "the text is never turned into another date";
    EXPECT_FALSE(m_field->Value().isValid());
    // The refusal is marked by a background colour that differs from an ordinary edit's.
    EXPECT_NE(text()->palette().color(QPalette::Base), m_other->palette().color(QPalette::Base)) << "marked";

    // A date typed over it is taken and the mark goes.
    typeOver(QStringLiteral("28/02/2023"));
    leave();
    EXPECT_FALSE(m_field->Refused());
    EXPECT_EQ(m_field->Value(), QDate(2023, 2, 28));
    EXPECT_EQ(text()->palette().color(QPalette::Base), m_other->palette().color(QPalette::Base));
}

INSTANTIATE_TEST_SUITE_P(Dates, ImpossibleDate, ::testing::Values("29/02/2023", "31/04/2024", "15/13/2024", "31/4", "abc"),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(DateFieldTest, ADateBelowTheLowestIsShownAsTheLowest)
{
    // Dates below the lowest date are raised to it, both when typed and when set through setDate.
    m_field->setLowestDate(QDate(1900, 1, 2));
    typeOver(QStringLiteral("01/01/1900"));
    leave();
    EXPECT_EQ(m_field->Value(), QDate(1900, 1, 2));
    EXPECT_EQ(m_field->Text(), QStringLiteral("02/01/1900"));
    m_field->setDate(QDate(1899, 12, 31));
    EXPECT_EQ(m_field->Value(), QDate(1900, 1, 2));
}

TEST_F(DateFieldTest, ArrowKeysStepADay)
{
    text()->setFocus(Qt::OtherFocusReason);
    // Up adds a day and Down takes one away.
    QTest::keyClick(text(), Qt::Key_Up);
    EXPECT_EQ(m_field->Value(), QDate(2024, 6, 16));
    QTest::keyClick(text(), Qt::Key_Down);
    QTest::keyClick(text(), Qt::Key_Down);
    EXPECT_EQ(m_field->Value(), QDate(2024, 6, 14));
}

TEST_F(DateFieldTest, TheCalendarDropsDownFromTheKeyboardAndTheButtonAndGivesItsDate)
{
    text()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(text(), Qt::Key_F4);
    auto* calendar = m_field->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 6, 15));
    // Escape closes the calendar without a choice, so the value stays as it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(m_field->Value(), QDate(2024, 6, 15)) << "closed without a choice";

    // Alt+Down opens the calendar as well as F4 does.
    QTest::keyClick(text(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(calendar->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // Right moves the selection on one day, and Return takes the selected date.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(m_field->Value(), QDate(2024, 6, 16));
    EXPECT_EQ(m_field->Text(), QStringLiteral("16/06/2024"));

    auto* drop = m_field->findChild<QToolButton*>(QStringLiteral("dropDown"));
    QTest::mouseClick(drop, Qt::LeftButton);
    EXPECT_TRUE(calendar->isVisible());
    // Emitting the calendar's clicked signal stands for a mouse click on a day, and the field
    // takes that date.
    Q_EMIT calendar->clicked(QDate(2024, 7, 1));
    EXPECT_EQ(m_field->Value(), QDate(2024, 7, 1));
}

} // namespace
