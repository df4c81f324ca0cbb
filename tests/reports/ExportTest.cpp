#include "FindsControls.h"
#include "CaseName.h"
#include "FileSizeLimit.h"
#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "reports/ui/frmExport.h"
#include "platform/widgets/DateField.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The export window on the wards' books, with a detail holding a double quote and a note
// holding a comma on transaction 30 (5 May 2024, no member, 12.50 to Missions).
class ExportTest : public WardsFixture
{
protected:
    ExportTest()
    {
        TestBooks().addTransaction(receipt({.tNo = "30", .date = QDate(2024, 5, 5), .memberNo = QString(),
                                            .ward = QString(), .lines = {{"003.003", "-12.50"}}}));
        exec(QStringLiteral("UPDATE Transactions SET TDetail = 'Say \"hi\"', Notes = 'cash, coins' WHERE TNo = '30'"));
        m_path = m_db.folder().filePath(QStringLiteral("lines.csv"));
    }

    template <typename T>
    T* child(const char* name)
    {
        return FindsControls::child<T>(m_dlg, name);
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void choose(int entry)
    {
        auto* from = child<QListWidget>("lstFrom");
        from->setCurrentRow(entry);
        click("cmdPic0");
    }
    void period(const QDate& from, const QDate& to)
    {
        child<DateField>("dtFrom")->setDate(from);
        child<DateField>("dtTo")->setDate(to);
    }
    void browse(const QString& path)
    {
        m_boxes.answerFile(path);
        click("cmdBrowse");
    }
    // Everything shown, in order: a file dialog as "kind: caption", a platform box marked as such,
    // the program's own box by its text alone, so a message that moves to another box shows.
    QStringList prompts() const
    {
        QStringList out;
        for (const auto& box : m_boxes.shown()) {
            if (box.kind != QLatin1String("msgbox") && box.kind != QLatin1String("inputbox"))
                out << box.kind + QStringLiteral(": ") + box.prompt;
            else if (box.captions == BoxCodes::Captions::Platform)
                out << QStringLiteral("platform: ") + box.prompt;
            else
                out << box.prompt;
        }
        return out;
    }

    frmExport m_dlg;
    QString m_path;
};

constexpr int Date = 13;
constexpr int Amount = 19;
constexpr int Posadres = 11;
constexpr int Detail = 16;
constexpr int Notes = 18;

TEST_F(ExportTest, PagesMoveWithTheirCaptionsAndTheDatesStartAtTheWorkDate)
{
    EXPECT_EQ(m_dlg.windowTitle(), QStringLiteral("Export"));
    EXPECT_EQ(child<QListWidget>("lstFrom")->count(), 20);
    EXPECT_EQ(child<QListWidget>("lstFrom")->item(4)->text(), QStringLiteral("Member surname, initials"));
    EXPECT_EQ(child<DateField>("dtFrom")->date(), QDate(2024, 6, 15));
    EXPECT_EQ(child<DateField>("dtTo")->date(), QDate(2024, 6, 15));
    m_dlg.show();
    EXPECT_TRUE(child<QGroupBox>("fra0")->isVisible());
    EXPECT_FALSE(child<QGroupBox>("fra1")->isVisible());
    EXPECT_FALSE(child<QPushButton>("cmdPrev")->isEnabled());
    EXPECT_EQ(child<QPushButton>("cmdNext")->text(), QStringLiteral(">"));
    click("cmdNext");
    EXPECT_FALSE(child<QGroupBox>("fra0")->isVisible());
    EXPECT_TRUE(child<QGroupBox>("fra1")->isVisible());
    EXPECT_TRUE(child<QPushButton>("cmdPrev")->isEnabled());
    EXPECT_EQ(child<QPushButton>("cmdNext")->text(), QStringLiteral("Finish"));
    click("cmdPrev");
    EXPECT_TRUE(child<QGroupBox>("fra0")->isVisible());
    EXPECT_EQ(child<QPushButton>("cmdNext")->text(), QStringLiteral(">"));
}


// A period typed whole is exported as typed; a date that does not exist writes nothing and says so.
TEST_F(ExportTest, ADateThatIsNoDateExportsNothingAndSaysSo)
{
    choose(Date);
    browse(m_path);
    m_dlg.show();
    auto* from = child<DateField>("dtFrom")->findChild<QLineEdit*>(QStringLiteral("dateText"));
    from->setFocus();
    from->selectAll();
    QTest::keyClicks(from, QStringLiteral("30/02/2024"));
    m_dlg.ExportFile();
    EXPECT_EQ(prompts(), (QStringList{"save: Filename", "Invalid date"}));
    EXPECT_FALSE(QFile::exists(m_path));
}
TEST_F(ExportTest, TheThreeChecksComeInOrderAndNothingIsWritten)
{
    m_dlg.show();
    click("cmdNext");
    click("cmdNext"); // Finish, no field and no file
    choose(Date);
    click("cmdPrev");
    choose(Date);
    click("cmdNext");
    click("cmdNext"); // no file
    browse(m_path);
    period(QDate(2024, 7, 1), QDate(2024, 7, 31));
    click("cmdNext"); // no lines in July
    EXPECT_EQ(prompts(), (QStringList{"No export fields", "No filename", "save: Filename", "No transactions"}));
    for (const auto& box : m_boxes.shown()) {
        if (box.kind != QLatin1String("msgbox"))
            continue;
        EXPECT_EQ(box.style, BoxCodes::Exclamation);
        EXPECT_EQ(box.title, ProgramTitle());
    }
    EXPECT_FALSE(QFile::exists(m_path));
}

// Receipt 4 of 2 June 2024: the bank's 200.00 (the main line) and 200.00 credited to offerings.
TEST_F(ExportTest, DateAndAmountGiveTheLinesOfTheExampleAndOverwriteAnExistingFile)
{
    {
        QFile old(m_path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export that is longer than the new one\r\n");
    }
    m_dlg.show();
    choose(Date);
    choose(Amount);
    click("cmdNext");
    period(QDate(2024, 6, 2), QDate(2024, 6, 2));
    browse(m_path);
    click("cmdNext");
    EXPECT_EQ(readAll(m_path), QByteArray("\"TDate\",\"Amount\",\r\n02/06/2024,200,\r\n02/06/2024,-200,\r\n"));
    EXPECT_EQ(prompts(), (QStringList{"save: Filename", "Done"}));
    EXPECT_EQ(m_boxes.shown().back().style, 64);
    EXPECT_TRUE(child<QGroupBox>("fra1")->isVisible()) << "the window stays on page 2";
    EXPECT_EQ(QFile::permissions(m_path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// Text fields stand in quotes with inner quotes doubled; the postal address keeps LF alone.
TEST_F(ExportTest, QuotesAreDoubledCommasStayInTheirFieldAndAddressesKeepLineFeedsOnly)
{
    m_dlg.show();
    for (int entry : {Posadres, Detail, Notes, 1})
        choose(entry);
    click("cmdNext");
    period(QDate(2024, 3, 3), QDate(2024, 5, 5));
    browse(m_path);
    click("cmdNext");
    const QByteArray file = readAll(m_path);
    EXPECT_TRUE(file.startsWith("\"Posadres\",\"TDetail\",\"Notes\",\"AccType\",\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("\"PO Box 1\nVarnhol\",\"Receipt 1\",\"\",110,\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("\"\",\"Say \"\"hi\"\"\",\"cash, coins\",3,\r\n")) << file.constData();
    EXPECT_FALSE(file.endsWith("\r\n\r\n"));
}

TEST_F(ExportTest, AllFieldsTwiceWriteEveryFieldTwiceAndRemovingWorks)
{
    m_dlg.show();
    click("cmdPic1");
    click("cmdPic1");
    auto* chosen = child<QListWidget>("lstTo");
    EXPECT_EQ(chosen->count(), 40);
    chosen->setCurrentRow(0);
    click("cmdPic2");
    EXPECT_EQ(chosen->count(), 39);
    click("cmdPic3");
    EXPECT_EQ(chosen->count(), 0);
    click("cmdPic1");
    click("cmdPic1");
    click("cmdNext");
    period(QDate(2024, 6, 2), QDate(2024, 6, 2));
    browse(m_path);
    click("cmdNext");
    const QList<QByteArray> lines = readAll(m_path).split('\n');
    ASSERT_GE(lines.size(), 2);
    const QByteArray once = "\"AccNo\",\"AccType\",\"AccName\",\"Lidnr\",\"Naam\",\"Van\",\"Voorletters\",\"Titel\",\"NoemNaam\","
                            "\"GebDat\",\"StraatAdres\",\"Posadres\",\"Wyk\",\"TDate\",\"TType\",\"DocNo\",\"TDetail\",\"Status\","
                            "\"Notes\",\"Amount\",";
    EXPECT_EQ(lines[0], once + once + "\r");
    EXPECT_TRUE(lines[1].startsWith("\"002.001\",110,\"Bank\",\"O'2\",\"O'Neil, P\",\"O'Neil\",\"P\",\"\",\"\",,\"\",\"\","
                                    "\"10\",02/06/2024,\"R\",\"R4\",\"Receipt 4\",\"\",\"\",200,\"002.001\""))
        << lines[1].constData();
}

TEST_F(ExportTest, ThisAccountWithoutAnyPickFindsNothingAndCancellingTheFileDialogEmptiesTheName)
{
    m_dlg.show();
    choose(Date);
    click("cmdNext");
    period(QDate(2024, 1, 1), QDate(2024, 12, 31));
    QTimer::singleShot(0, [] {
        if (QWidget* picker = QApplication::activeModalWidget())
            picker->close();
    });
    QTest::mouseClick(child<QRadioButton>("OptThis"), Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>("lblAccNo")->text().isEmpty());
    browse(m_path);
    click("cmdNext");
    EXPECT_EQ(prompts(), (QStringList{"save: Filename", "No transactions"}));
    browse(QString()); // cancelled
    EXPECT_TRUE(child<QLineEdit>("lblFilename")->text().isEmpty());
    click("cmdNext");
    EXPECT_EQ(prompts().last(), QStringLiteral("No filename"));
}

// A target that cannot be written (its folder is missing): the message names the file and
// the reason, no "Done", and nothing is left behind; the file of an earlier export stays.
TEST_F(ExportTest, AnUnwritableTargetSaysWhyAndLeavesNoFile)
{
    {
        QFile old(m_path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString target = m_db.folder().filePath(QStringLiteral("missing/lines.csv"));
    m_dlg.show();
    click("cmdPic1");
    click("cmdNext");
    period(QDate(2024, 1, 1), QDate(2024, 12, 31));
    browse(target);
    click("cmdNext");
    ASSERT_EQ(prompts().size(), 2);
    EXPECT_EQ(prompts()[0], QStringLiteral("save: Filename"));
    EXPECT_TRUE(prompts()[1].startsWith(target + u'\n')) << prompts()[1].toStdString();
    EXPECT_GT(prompts()[1].size(), target.size() + 1) << "the reason follows the name";
    EXPECT_EQ(m_boxes.shown()[1].style, BoxCodes::Exclamation);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(readAll(m_path), QByteArray("old"));
}

// A disk that fills up during the export: the file that was there stays whole, the message
// names the file and the system's reason, there is no "Done", and nothing is left beside it.
TEST_F(ExportTest, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    {
        QFile old(m_path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the export of last month");
    }
    const QStringList before = QDir(m_db.folder().path()).entryList(QDir::Files | QDir::Hidden);
    m_dlg.show();
    click("cmdPic1");
    click("cmdNext");
    period(QDate(2024, 1, 1), QDate(2024, 12, 31));
    browse(m_path);
    {
        FileSizeLimit full(300); // room for a few hundred bytes; the year's lines need more
        click("cmdNext");
    }
    ASSERT_EQ(prompts(), (QStringList{QStringLiteral("save: Filename"), m_path + u'\n' + FileSizeLimit::Reason()}));
    EXPECT_EQ(m_boxes.shown()[1].style, BoxCodes::Exclamation);
    EXPECT_EQ(readAll(m_path), QByteArray("the export of last month"));
    EXPECT_EQ(QDir(m_db.folder().path()).entryList(QDir::Files | QDir::Hidden), before);
}

// A name typed without an extension gets the dialog's default one; any other is kept.
TEST_F(ExportTest, ANameWithoutAnExtensionGetsCsv)
{
    const QString folder = m_db.folder().path() + u'/';
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"lines", "lines.csv"}, Case{"lines.csv", "lines.csv"}, Case{"lines.txt", "lines.txt"},
                          Case{"june.2024/lines", "june.2024/lines.csv"}}) {
        SCOPED_TRACE(c.typed);
        browse(folder + QString::fromUtf8(c.typed));
        EXPECT_EQ(child<QLineEdit>("lblFilename")->text(), folder + QString::fromUtf8(c.kept));
    }
}

// The file name is chosen only through "...": its box does not take typing and does not look as
// if it did.
TEST_F(ExportTest, TheFilenameBoxDoesNotLookEditable)
{
    auto* box = child<QLineEdit>("lblFilename");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
    QLineEdit typing;
    EXPECT_NE(box->palette().color(QPalette::Base), typing.palette().color(QPalette::Base));
}

// The file is Windows-1252, the system's code page: a character it cannot hold, and the null
// character, are written as one "?" each; the export completes and says how many values were
// changed.
struct CodePageCase
{
    const char* name;
    QString detail;
    QString notes;
    QByteArray written; // the two fields of transaction 30's lines
    int changed;        // values changed, over both of its lines
};

void PrintTo(const CodePageCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportCodePage : public ExportTest, public ::testing::WithParamInterface<CodePageCase>
{
};

TEST_P(ExportCodePage, CharactersTheFileCannotHoldAreCountedInTheClosingMessage)
{
    const CodePageCase& c = GetParam();
    MainDatabase->Execute(QStringLiteral("UPDATE Transactions SET TDetail = ?, Notes = ? WHERE TNo = '30'"),
                          {c.detail, c.notes});
    m_dlg.show();
    choose(Detail);
    choose(Notes);
    click("cmdNext");
    period(QDate(2024, 5, 5), QDate(2024, 5, 5));
    browse(m_path);
    click("cmdNext");
    EXPECT_EQ(readAll(m_path), "\"TDetail\",\"Notes\",\r\n" + c.written + "\r\n" + c.written + "\r\n");
    const QString done = c.changed == 0
        ? QStringLiteral("Done")
        : QStringLiteral("Done.\n%1 value(s) held characters the file cannot hold; each such character was written as \"?\".")
              .arg(c.changed);
    EXPECT_EQ(prompts(), (QStringList{QStringLiteral("save: Filename"), done}));
    EXPECT_EQ(m_boxes.shown().back().style, 64);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCodePage,
    ::testing::Values(
        CodePageCase{"Latin1IsWrittenAsItIs", QStringLiteral("Café"), QStringLiteral("Ümit"), "\"Caf\xe9\",\"\xdcmit\",", 0},
        CodePageCase{"AnAccentTypedAsTwoCharactersIsOneLetter", QStringLiteral("Cafe\u0301"), QString(), "\"Caf\xe9\",\"\",", 0},
        CodePageCase{"OutsideThePage", QStringLiteral("Ω fund"), QStringLiteral("cash"), "\"? fund\",\"cash\",", 2},
        CodePageCase{"NullCharacter", QStringLiteral("Rent") + QChar(0) + QStringLiteral("March"), QString(),
                     "\"Rent?March\",\"\",", 2},
        CodePageCase{"OneCharacterInTwoHalvesIsOneQuestionMark", QStringLiteral("Thanks \U0001F642"),
                     QStringLiteral("€5"), "\"Thanks ?\",\"\x80" "5\",", 2},
        CodePageCase{"TheCodePagesOwnCharactersAboveLatin1", QStringLiteral("’“Šoe”–—"),
                     QStringLiteral("Œ€…™"), "\"\x92\x93\x8aoe\x94\x96\x97\",\"\x8c\x80\x85\x99\",", 0},
        CodePageCase{"C1ControlCharactersAreNotThePagesLetters", QStringLiteral("a\u0080b"),
                     QStringLiteral("\u009Fc"), "\"a?b\",\"?c\",", 4}),
    CaseName());

} // namespace
