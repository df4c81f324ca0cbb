/*
 * Tests the settings dialog, frmOptions, against a template copy: what it loads, and what cmdPost
 * writes to the Options, SerialNumbers and BalanceGroups tables and to the settings store. A
 * successful save ends the program, which the test seam turns into a ProgramEnded exception, after
 * an information box asking the user to log on again. A refused save shows one critical box,
 * stores nothing, keeps the options in memory as they were and does not end. The dialog is built
 * lazily, so a test can change the database or the options before it loads.
 */
#include "AdminFixture.h"
#include "CaseName.h"
#include "OtherProgram.h"

#include "foundation/Globals.h"
#include "foundation/admin/frmOptions.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Dao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

class SettingsDialogTest : public AdminFixture
{
protected:
    frmOptions& form()
    {
        // Built on first use, so any changes made before that are what the dialog loads. reset()
        // forces a fresh load.
        if (!m_form)
            m_form = std::make_unique<frmOptions>();
        return *m_form;
    }
    template <class T>
    T* w(const QString& name)
    {
        // The object name goes through Latin-1 because child looks controls up by a C string.
        return child<T>(form(), name.toLatin1().constData());
    }
    QListWidget* list() { return w<QListWidget>(QStringLiteral("List1")); }
    QStringList entries()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    void click(const char* name) { w<QPushButton>(QString::fromLatin1(name))->click(); }
    // Save ends the program; the test seam turns that into ProgramEnded.
    void saveExpectingEnd()
    {
        // ProgramEnded escaping the click is the proof that the save went through.
        EXPECT_THROW(click("cmdPost"), ProgramEnded);
    }
    static QString option(const char* key)
    {
        // value(0) is empty both for a missing row and for an empty value.
        return column(QStringLiteral("SELECT TValue FROM Options WHERE TID = '%1'").arg(QString::fromLatin1(key))).value(0);
    }
    static QStringList headings(const char* where)
    {
        // Each heading as "number:name:position" for the rows the condition selects, in number
        // order.
        return column(QStringLiteral("SELECT GroupNo & ':' & GroupName & ':' & [Position] FROM BalanceGroups WHERE %1 "
                                     "ORDER BY GroupNo").arg(QString::fromLatin1(where)));
    }

    std::unique_ptr<frmOptions> m_form;
};

TEST_F(SettingsDialogTest, LoadsTheOptionsInTheCurrentLanguage)
{
    EXPECT_EQ(form().windowTitle(), QStringLiteral("System Settings"));
    auto* finYear = w<QComboBox>(QStringLiteral("cboFinYear"));
    // One entry per month, in order, so index i is month i + 1.
    ASSERT_EQ(finYear->count(), 12);
    EXPECT_EQ(finYear->itemText(0), QStringLiteral("1 January"));
    EXPECT_EQ(finYear->itemText(2), QStringLiteral("1 March"));
    EXPECT_EQ(finYear->currentIndex(), 2); // the template starts the year in March
    EXPECT_EQ(w<QComboBox>(QStringLiteral("cboLanguage"))->currentIndex(), 1);
    EXPECT_EQ(w<QComboBox>(QStringLiteral("cboReceipt"))->currentText(), QStringLiteral("On demand"));
    // The sync choice exists but is not shown on the dialog.
    EXPECT_FALSE(w<QComboBox>(QStringLiteral("cboSync"))->isVisibleTo(&form()));
    EXPECT_TRUE(w<QRadioButton>(QStringLiteral("optAssets"))->isChecked());
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Assets")}));
    // The cheque series box shows the template's stored number.
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("txtValue_0"))->text(), QStringLiteral("0"));
}

TEST_F(SettingsDialogTest, SaveStoresTheChoicesAndEndsTheProgram)
{
    // "1 July" is index 6 and is stored as month 7.
    w<QComboBox>(QStringLiteral("cboFinYear"))->setCurrentIndex(w<QComboBox>(QStringLiteral("cboFinYear"))->findText(QStringLiteral("1 July")));
    w<QComboBox>(QStringLiteral("cboLanguage"))->setCurrentIndex(0);
    // The receipt option is stored as index plus one, so index 2 becomes "3".
    w<QComboBox>(QStringLiteral("cboReceipt"))->setCurrentIndex(2);
    w<QComboBox>(QStringLiteral("cboSync"))->setCurrentIndex(1);
    saveExpectingEnd();
    EXPECT_EQ(option("YearStart"), QStringLiteral("7"));
    EXPECT_EQ(option("Language"), QStringLiteral("0"));
    EXPECT_EQ(option("ReceiptPrint"), QStringLiteral("3"));
    // Sync goes to the settings store, not to the Options table, and index 1 is stored as "1".
    EXPECT_EQ(SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"), QStringLiteral("Sync")),
              QStringLiteral("1"));
    ASSERT_FALSE(m_boxes.shown().empty());
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Settings saved. Please log on again."));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Information);
}

// Enter in a box of the dialog saves, as the Save button does.
TEST_F(SettingsDialogTest, EnterInASeriesBoxSavesAndEndsTheProgram)
{
    form().show();
    QLineEdit* cheques = w<QLineEdit>(QStringLiteral("txtValue_0"));
    cheques->setText(QStringLiteral("4711"));
    cheques->setFocus();
    // Return in the box acts as the Save button does, so the key press ends the program.
    EXPECT_THROW(QTest::keyClick(cheques, Qt::Key_Return), ProgramEnded);
    EXPECT_EQ(column(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'CHEQUE'")),
              QStringList{QStringLiteral("4711")});
    ASSERT_FALSE(m_boxes.shown().empty());
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Settings saved. Please log on again."));
}

TEST_F(SettingsDialogTest, ChoosingMarchStoresThree)
{
    // The template already starts in March. Moving away first makes choosing March a real change,
    // which stores month 3.
    w<QComboBox>(QStringLiteral("cboFinYear"))->setCurrentIndex(0);
    w<QComboBox>(QStringLiteral("cboFinYear"))->setCurrentIndex(w<QComboBox>(QStringLiteral("cboFinYear"))->findText(QStringLiteral("1 March")));
    saveExpectingEnd();
    EXPECT_EQ(option("YearStart"), QStringLiteral("3"));
}

TEST_F(SettingsDialogTest, PictureChooserSetsAndACancelEmptiesTheReceiptPicture)
{
    const QString bmp = m_db.folder().filePath(QStringLiteral("logo.bmp"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(bmp, "BMP"));

    // The scripted file choice returns this path, and the box is recorded with "Select Image" as
    // its prompt.
    m_boxes.answerFile(bmp);
    click("cmdImage");
    // Only the file name is shown, without its folder.
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("txtImage"))->text(), QStringLiteral("logo.bmp"));
    EXPECT_FALSE(w<QLabel>(QStringLiteral("imgImage"))->pixmap().isNull());
    ASSERT_FALSE(m_boxes.shown().empty());
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Select Image"));

    // An empty path is what a cancelled file choice gives. It clears both the name and the
    // picture, and the save then stores both options empty.
    m_boxes.answerFile(QString()); // cancel
    click("cmdImage");
    EXPECT_TRUE(w<QLineEdit>(QStringLiteral("txtImage"))->text().isEmpty());
    EXPECT_TRUE(w<QLabel>(QStringLiteral("imgImage"))->pixmap().isNull());
    saveExpectingEnd();
    EXPECT_TRUE(option("ReceiptFile").isEmpty());
    EXPECT_TRUE(option("ReceiptImage").isEmpty());
}

TEST_F(SettingsDialogTest, StoredPictureShowsAtLoadAndAMissingOneShowsNothing)
{
    const QString bmp = m_db.folder().filePath(QStringLiteral("kop.bmp"));
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(bmp, "BMP"));
    MainDatabase->Execute(QStringLiteral("UPDATE Options SET TValue = ? WHERE TID = 'ReceiptFile'"), {bmp});
    // The dialog reads the picture from the options held in memory, so they are set here, before
    // form() first builds it.
    AppOptions.Item(QStringLiteral("ReceiptFile")).setOptValue(bmp);
    AppOptions.Item(QStringLiteral("ReceiptImage")).setOptValue(QStringLiteral("kop.bmp"));
    EXPECT_FALSE(w<QLabel>(QStringLiteral("imgImage"))->pixmap().isNull());
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("txtImage"))->text(), QStringLiteral("kop.bmp"));

    m_form.reset();
    // A fresh dialog given a path to no file shows no picture and raises no box.
    AppOptions.Item(QStringLiteral("ReceiptFile")).setOptValue(m_db.folder().filePath(QStringLiteral("weg.bmp")));
    EXPECT_TRUE(w<QLabel>(QStringLiteral("imgImage"))->pixmap().isNull());
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(SettingsDialogTest, SaveRewritesAllEightSeriesRows)
{
    // With the JOURNAL row gone its box loads empty. The save still writes a JOURNAL row, with an
    // empty number.
    MainDatabase->Execute(QStringLiteral("DELETE FROM SerialNumbers WHERE KeyName = 'JOURNAL'"));
    EXPECT_TRUE(w<QLineEdit>(QStringLiteral("txtValue_2"))->text().isEmpty());
    // Leading zeros are stored as typed.
    w<QLineEdit>(QStringLiteral("txtValue_0"))->setText(QStringLiteral("000123"));
    // Box 5 is BRECEIPT, and its text keeps the apostrophe.
    w<QLineEdit>(QStringLiteral("txtValue_5"))->setText(QStringLiteral("O'K1"));
    w<QCheckBox>(QStringLiteral("chkAlpha_5"))->setChecked(true);
    saveExpectingEnd();
    EXPECT_EQ(column(QStringLiteral("SELECT KeyName & '=' & SerialNo FROM SerialNumbers ORDER BY KeyName")),
              QStringList({QStringLiteral("BATCH=0"), QStringLiteral("BCHEQUE=0"), QStringLiteral("BDEPOSIT=0"),
                           QStringLiteral("BJOURNAL=0"), QStringLiteral("BRECEIPT=O'K1"), QStringLiteral("BTNO=0"),
                           QStringLiteral("CHEQUE=000123"), QStringLiteral("DEPOSIT=0"), QStringLiteral("JOURNAL="),
                           QStringLiteral("RECEIPT=0"), QStringLiteral("TNO=0")}));
    // Only BRECEIPT, whose alpha box was ticked, is marked alphanumeric.
    EXPECT_EQ(column(QStringLiteral("SELECT KeyName FROM SerialNumbers WHERE AlphaNumeric = True")),
              QStringList({QStringLiteral("BRECEIPT")}));
}

TEST_F(SettingsDialogTest, AFailedSeriesSaveKeepsTheOldRowsAndDoesNotEnd)
{
    w<QLineEdit>(QStringLiteral("txtValue_0"))->setText(QStringLiteral("77"));
    w<QComboBox>(QStringLiteral("cboFinYear"))->setCurrentIndex(0);
    // Longer than the column: the insert of that row fails.
    w<QLineEdit>(QStringLiteral("txtValue_6"))->setText(QString(30, u'9'));
    // A failed save does not end the program, so nothing is thrown.
    EXPECT_NO_THROW(click("cmdPost"));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown().back().prompt.startsWith(QStringLiteral("Settings not saved")));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical);
    // Both are still "0": even the cheque number typed as 77 was not stored, so no series row took
    // the new values.
    EXPECT_EQ(column(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName IN ('CHEQUE', 'BJOURNAL')")),
              QStringList({QStringLiteral("0"), QStringLiteral("0")}));
    // All 11 rows survive the failed rewrite.
    EXPECT_EQ(count(QStringLiteral("SELECT KeyName FROM SerialNumbers")), 11);
    // The change of year start was rolled back together with the series.
    EXPECT_EQ(option("YearStart"), QStringLiteral("3"));
}

// The database rolls the options back; the program must not run on with them either.
TEST_F(SettingsDialogTest, AFailedSaveLeavesTheOptionsInForceAndTheSettingsFileAsTheyWere)
{
    const QString sync = SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                                   QStringLiteral("Sync"), QStringLiteral("0"));
    // Index 6 would store YearStart 7 if the save went through.
    w<QComboBox>(QStringLiteral("cboFinYear"))->setCurrentIndex(6);
    w<QComboBox>(QStringLiteral("cboLanguage"))->setCurrentIndex(0);
    w<QComboBox>(QStringLiteral("cboReceipt"))->setCurrentIndex(2);
    // Set to the opposite of the stored value, so any write to the settings store would show.
    w<QComboBox>(QStringLiteral("cboSync"))->setCurrentIndex(sync == QLatin1String("1") ? 0 : 1);
    w<QLineEdit>(QStringLiteral("txtValue_6"))->setText(QString(30, u'9')); // refused by its column
    EXPECT_NO_THROW(click("cmdPost"));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown().back().prompt.startsWith(QStringLiteral("Settings not saved")));
    // The options in memory keep their old values: YearStart 3, Language 1 and ReceiptPrint 2.
    EXPECT_EQ(AppOptions.Item(QStringLiteral("YearStart")).OptValue().toString(), QStringLiteral("3"));
    EXPECT_EQ(AppOptions.Item(QStringLiteral("Language")).OptValue().toString(), QStringLiteral("1"));
    EXPECT_EQ(AppOptions.Item(QStringLiteral("ReceiptPrint")).OptValue().toString(), QStringLiteral("2"));
    EXPECT_EQ(SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"), QStringLiteral("Sync"),
                                        QStringLiteral("0")),
              sync);
    EXPECT_EQ(option("YearStart"), QStringLiteral("3"));

    // Put right, the same dialog saves and the choices are in force.
    w<QLineEdit>(QStringLiteral("txtValue_6"))->setText(QStringLiteral("12"));
    // The same dialog, with the box made valid, now saves, and index 6 gives YearStart 7.
    saveExpectingEnd();
    EXPECT_EQ(AppOptions.Item(QStringLiteral("YearStart")).OptValue().toString(), QStringLiteral("7"));
    EXPECT_EQ(option("YearStart"), QStringLiteral("7"));
    EXPECT_EQ(option("ReceiptPrint"), QStringLiteral("3"));
}

// "Settings not saved" is shown once the save's transaction has ended: another program saves
// while the box is up, and nothing of the refused save is stored.
struct RefusedSave
{
    const char* name;
    const char* box; // a text box whose value its column refuses
    // Number of '9's typed, which is more than the column accepts.
    int length;
};

// Lets gtest print each case by its name.
void PrintTo(const RefusedSave& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsNotSaved : public SettingsDialogTest, public ::testing::WithParamInterface<RefusedSave>
{
};

TEST_P(SettingsNotSaved, IsShownWithTheFileFree)
{
    OtherProgram other(*MainDatabase);
    // When the error box comes up, the other program saves. If the failed save still held the file
    // at that point, that save would be refused.
    m_boxes.setOnMsgBox([&other] { other.save(); });
    w<QComboBox>(QStringLiteral("cboFinYear"))->setCurrentIndex(6);
    w<QLineEdit>(QString::fromLatin1(GetParam().box))->setText(QString(GetParam().length, u'9'));
    EXPECT_NO_THROW(click("cmdPost"));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown().back().prompt.startsWith(QStringLiteral("Settings not saved")));
    // An empty list means the other program's save was not refused.
    EXPECT_EQ(other.refused(), QStringList());
    EXPECT_EQ(option("YearStart"), QStringLiteral("3"));
    // The other program's single row is there, while YearStart stays 3.
    EXPECT_EQ(count(QStringLiteral("SELECT Saved FROM OtherProgram")), 1);
}

// One case overflows a series number and the other the picture option.
INSTANTIATE_TEST_SUITE_P(Refusals, SettingsNotSaved,
                         ::testing::Values(RefusedSave{"SeriesTooLong", "txtValue_6", 30},
                                           RefusedSave{"OptionTooLong", "txtImage", 300}),
                         CaseName());

// An option row deleted since the dialog loaded (by another program) is not made again, and
// does not stop the save: the other options are stored.
TEST_F(SettingsDialogTest, AnOptionRowDeletedMeanwhileDoesNotStopTheSave)
{
    // A change that must still reach the table although another option row is gone.
    w<QComboBox>(QStringLiteral("cboFinYear"))->setCurrentIndex(6);
    MainDatabase->Execute(QStringLiteral("DELETE FROM Options WHERE TID = 'ReceiptImage'"), dbFailOnError);
    saveExpectingEnd();
    EXPECT_EQ(option("YearStart"), QStringLiteral("7"));
    // The save neither recreates the deleted row nor fails on it.
    EXPECT_EQ(count(QStringLiteral("SELECT TID FROM Options WHERE TID = 'ReceiptImage'")), 0);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Settings saved. Please log on again."));
}

TEST_F(SettingsDialogTest, SwitchingSidesStoresTheHeadingsShown)
{
    m_boxes.answerInput(QStringLiteral("Kas"));
    click("cmdAdd");
    // A heading added here is shown with a "* " prefix until it is stored.
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Assets"), QStringLiteral("* Kas")}));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Edit text"));
    // The input box limits the text to 49 characters.
    EXPECT_EQ(m_boxes.shown().back().maxLength, 49);

    w<QRadioButton>(QStringLiteral("optLiabilities"))->setChecked(true);
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Liabilities")}));
    // Switching side stored the assets headings. The new one got number 501, position 2, and its
    // typed text in both halves of the name.
    EXPECT_EQ(headings("GroupNo > 499"),
              QStringList({QStringLiteral("500:Bates|Assets:1"), QStringLiteral("501:Kas|Kas:2")}));
    // Cancel does not undo what the change of side stored.
    click("cmdCancel");
    EXPECT_EQ(count(QStringLiteral("SELECT GroupNo FROM BalanceGroups WHERE GroupNo = 501")), 1);

    w<QRadioButton>(QStringLiteral("optAssets"))->setChecked(true);
    // Reloaded from the table, "Kas" no longer carries the prefix.
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Assets"), QStringLiteral("Kas")}));
}

TEST_F(SettingsDialogTest, MovesAtTheEndsDoNothingAndTheOrderIsStored)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (510, 'Bank|Bank', 2)"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (520, 'Debiteure|Debtors', 3)"));
    const QStringList start = {QStringLiteral("Assets"), QStringLiteral("Bank"), QStringLiteral("Debtors")};
    EXPECT_EQ(entries(), start);

    // cmdMove_0 moves up and cmdMove_1 moves down, and the list starts with no row selected.
    click("cmdMove_1"); // no selection: selects the first
    EXPECT_EQ(list()->currentRow(), 0);
    click("cmdMove_0"); // the top heading does not move up
    EXPECT_EQ(entries(), start);
    list()->setCurrentRow(-1);
    click("cmdMove_0"); // no selection: selects the last
    EXPECT_EQ(list()->currentRow(), 2);
    click("cmdMove_1"); // the bottom heading does not move down
    EXPECT_EQ(entries(), start);

    click("cmdMove_0");
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Assets"), QStringLiteral("Debtors"), QStringLiteral("Bank")}));
    EXPECT_EQ(list()->currentRow(), 1);
    saveExpectingEnd();
    // Positions follow the list, Debtors now 2 and Bank 3, while the heading numbers stay the
    // same.
    EXPECT_EQ(headings("GroupNo > 499"),
              QStringList({QStringLiteral("500:Bates|Assets:1"), QStringLiteral("510:Bank|Bank:3"),
                           QStringLiteral("520:Debiteure|Debtors:2")}));
}

TEST_F(SettingsDialogTest, OnlyNewHeadingsCanBeDeleted)
{
    m_boxes.answerInput(QStringLiteral("Voorraad"));
    click("cmdAdd");
    click("cmdDelete"); // nothing selected
    EXPECT_EQ(list()->count(), 2);
    list()->setCurrentRow(0);
    click("cmdDelete"); // stored: stays
    EXPECT_EQ(list()->count(), 2);
    list()->setCurrentRow(1);
    // Only the row added here, marked with "* ", can be deleted.
    click("cmdDelete");
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Assets")}));
}

TEST_F(SettingsDialogTest, EditingAHeadingStoresItsTextInBothHalvesOnly)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (510, 'Bank|Bank account', 2)"));
    form();
    click("cmdEdit"); // nothing selected: nothing happens
    EXPECT_TRUE(m_boxes.shown().empty());

    list()->setCurrentRow(1);
    m_boxes.answerInput(QString()); // an empty answer changes nothing
    click("cmdEdit");
    // The edit box offers the shown half of the stored name.
    EXPECT_EQ(m_boxes.shown().back().defaultText, QStringLiteral("Bank account"));
    EXPECT_EQ(entries().value(1), QStringLiteral("Bank account"));

    m_boxes.answerInput(QStringLiteral("Banke"));
    click("cmdEdit");
    EXPECT_EQ(entries().value(1), QStringLiteral("Banke"));
    m_boxes.answerInput(QStringLiteral("Kas"));
    click("cmdAdd");
    list()->setCurrentRow(2);
    m_boxes.answerInput(QStringLiteral("Kassa")); // a new entry keeps its prefix
    click("cmdEdit");
    // The prefix is not offered for editing.
    EXPECT_EQ(m_boxes.shown().back().defaultText, QStringLiteral("Kas"));
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Assets"), QStringLiteral("Banke"), QStringLiteral("* Kassa")}));
    saveExpectingEnd();
    // The heading not edited keeps both its halves.
    EXPECT_EQ(headings("GroupNo > 499"),
              QStringList({QStringLiteral("500:Bates|Assets:1"), QStringLiteral("510:Banke|Banke:2"),
                           QStringLiteral("511:Kassa|Kassa:3")}));
}

TEST_F(SettingsDialogTest, ALiabilitiesHeadingAfter250Gets251)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (250, 'Lenings|Loans', 2)"));
    w<QRadioButton>(QStringLiteral("optLiabilities"))->setChecked(true);
    m_boxes.answerInput(QStringLiteral("Krediteure"));
    click("cmdAdd");
    saveExpectingEnd();
    // Liabilities headings are numbered from 100 to 499. The new one follows the highest, 250, as
    // 251, with its text in both halves.
    EXPECT_EQ(headings("GroupNo BETWEEN 100 AND 499"),
              QStringList({QStringLiteral("100:Laste|Liabilities:1"), QStringLiteral("250:Lenings|Loans:2"),
                           QStringLiteral("251:Krediteure|Krediteure:3")}));
}

TEST_F(SettingsDialogTest, HeadingNumbersStayOnTheirSide)
{
    struct Case
    {
        bool liabilities;
        int highest;
        int expected;
    };
    // Liabilities take 100 to 499 and assets 500 upward, and each side starts at its lowest number
    // when empty. A result of 0 means the liabilities side is full after 499.
    for (const Case& c : {Case{true, 0, 100}, Case{true, 100, 101}, Case{true, 250, 251}, Case{true, 498, 499},
                          Case{true, 499, 0}, Case{false, 0, 500}, Case{false, 500, 501}, Case{false, 750, 751}}) {
        EXPECT_EQ(frmOptions::NextHeadingNumber(c.liabilities, c.highest), c.expected)
            << (c.liabilities ? "liabilities " : "assets ") << c.highest;
    }
}

TEST_F(SettingsDialogTest, AFullLiabilitiesSideRefusesTheAdd)
{
    // A heading at 499 fills the liabilities side, so the add is refused with a warning and the
    // list keeps its two entries.
    MainDatabase->Execute(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (499, 'Laaste|Last', 2)"));
    w<QRadioButton>(QStringLiteral("optLiabilities"))->setChecked(true);
    m_boxes.answerInput(QStringLiteral("Nog een"));
    click("cmdAdd");
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(m_boxes.shown().back().kind, QStringLiteral("msgbox"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
}

} // namespace
