/*
 * Exercises the report output paths end to end: each case builds a document through a Printout's
 * VSPrinter, then saves and reloads it as a report file, writes HTML or PDF, or paints a page into
 * an image and checks the result. The fixture holds a program-globals guard, a fixed clock and a
 * test program folder for output files, and sets a congregation title full of HTML-special
 * characters so escaping can be checked. printSample builds a document of at least three pages
 * with escaping-sensitive cell texts, a rule and a picture, and several tests reuse it.
 * FileSizeLimit scopes cap how large a file may grow, so write failures with EFBIG can be forced.
 */
#include "FileSizeLimit.h"
#include "ReportTestHelpers.h"
#include "TestSeams.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/printout/Printout.h"
#include "platform/report/ReportFile.h"
#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportStyle.h"
#include "platform/report/view/ReportPrinting.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// Line separator for setText and header lines; text before it ends its line and the position drops
// to the next one.
const QString CrLf = QStringLiteral("\r\n");

class ReportOutputTest : public ::testing::Test
{
protected:
    // The title holds <, > and &, so the HTML test can require the page header to come out
    // escaped.
    void SetUp() override { CongregationTitle = QStringLiteral("NG Kerk <Toetsdorp> & Seun"); }

    // A reconciliation-like document: text, two tables, a rule, a picture, three pages.
    static void printSample(Printout& out)
    {
        VSPrinter& vp = out.vp();
        vp.StartDoc();
        // Border code 10 applies to every data row added below until the code changes.
        vp.setTableBorder(10);
        vp.setHeader(vp.Header() + CrLf + QStringLiteral("Rekonsiliasie||31/03/2024"));
        vp.setFontBold(true);
        vp.setText(QStringLiteral("Bank \"Tjek\" rekening") + CrLf);
        vp.setFontBold(false);
        // Clearing the append flag makes the first AddTable start a new table with its header row;
        // each later row passes true and continues that table.
        out.setContinuesTable(false);
        // 150 rows are enough to run past three pages, which the round-trip test asserts.
        for (int i = 0; i < 150; ++i) {
            vp.AddTable(QStringLiteral("<1000|<1000|<4000|>1440|>1440"), QStringLiteral("Datum|Doknr|Detail|Debiet|Krediet"),
                        QStringLiteral("05/03/2024|%1|Betaling <%2> & \"kie\"|%3.50|").arg(100 + i).arg(i).arg(i), {}, {},
                        out.ContinuesTable());
            out.setContinuesTable(true);
        }
        // The totals row uses border code 3 and passes no append flag, so it is added with the
        // AddTable defaults.
        vp.setTableBorder(3);
        vp.AddTable(QStringLiteral("<6000|>1440|>1440"), QString(), QStringLiteral("Totaal|4005.00|0.00"));
        // A rule 50 twips below the current position, spanning from the left margin to the right
        // margin.
        vp.DrawLine(vp.MarginLeft(), vp.CurrentY() + 50, vp.PageWidth() - vp.MarginRight(), vp.CurrentY() + 50);
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(QColor(200, 30, 30));
        // The 40x20 picture is drawn into a 4000 by 4000 twip box, so the saved document must
        // carry image data and not only text.
        vp.DrawPicture(picture, 2000, vp.CurrentY() + 200, 4000, 4000, 10);
        vp.EndDoc();
    }

    // Owns the program globals for the test, so the congregation title and language set here
    // belong to this test alone.
    ProgramGlobalsGuard m_globals;
    // Pins the date to 05/03/2024, the date the footer prints.
    FixedClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
    TestProgramFolder m_folder;
};

TEST_F(ReportOutputTest, SavedDocumentIsForItsOwnerOnly)
{
    // With umask 022 a new file would normally be readable by group and others, so a file without
    // those bits proves that SaveDoc restricts them itself.
    const mode_t before = ::umask(022);
    Printout saved;
    printSample(saved);
    const QString file = m_folder.filePath(QStringLiteral("20240331.005.001.rcs"));
    const bool ok = saved.vp().SaveDoc(file, true);
    ::umask(before);
    ASSERT_TRUE(ok) << saved.vp().LastError().toStdString();
    // Masks out everything except the group and other read bits; none of them may be set.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(ReportOutputTest, SaveDocThenLoadDocGivesIdenticalPages)
{
    Printout saved;
    printSample(saved);
    // At least three pages, so the round trip has to carry page breaks and not only a single page.
    ASSERT_GE(saved.vp().PageCount(), 3);
    const QString file = m_folder.filePath(QStringLiteral("20240331.1000.rcs"));
    ASSERT_TRUE(saved.vp().SaveDoc(file, true)) << saved.vp().LastError().toStdString();

    Printout reprint;
    ASSERT_TRUE(reprint.vp().LoadDoc(file, false)) << reprint.vp().LastError().toStdString();
    // Compares the whole document model, not just the page count.
    EXPECT_TRUE(reprint.vp().Document() == saved.vp().Document());
    EXPECT_EQ(reprint.vp().PageCount(), saved.vp().PageCount());
    EXPECT_TRUE(reprint.vp().DocEnded());
    // The reprint can still be numbered like any ended document.
    reprint.NumberPages();
    EXPECT_TRUE(findText(reprint.vp().Document(), 0, QStringLiteral("Bladsy 1 van %1").arg(saved.vp().PageCount())));
}

TEST_F(ReportOutputTest, ASaveOnAFullDiskFailsWithTheCauseAndKeepsTheSavedReport)
{
    const QString file = m_folder.filePath(QStringLiteral("20240331.005.001.rcs"));
    Printout first;
    first.vp().StartDoc();
    first.vp().setText(QStringLiteral("The first report"));
    first.vp().EndDoc();
    ASSERT_TRUE(first.vp().SaveDoc(file, true)) << first.vp().LastError().toStdString();
    const qint64 room = QFileInfo(file).size() + 512;

    Printout second;
    printSample(second);
    ASSERT_GT(ReportFile::toBytes(second.vp().Document()).size(), room);
    bool saved = true;
    {
        // The limit holds only inside this block, so the reload below runs without it.
        const FileSizeLimit disk(room);
        saved = second.vp().SaveDoc(file, true);
    }
    EXPECT_FALSE(saved);
    // The error text must carry the system message for EFBIG, not just a generic failure.
    EXPECT_TRUE(second.vp().LastError().contains(QString::fromLocal8Bit(strerror(EFBIG))))
        << second.vp().LastError().toStdString();

    Printout reprint;
    ASSERT_TRUE(reprint.vp().LoadDoc(file, false)) << reprint.vp().LastError().toStdString();
    // The file must still hold the first report, so a failed save may not have damaged the file
    // already on disk.
    EXPECT_TRUE(reprint.vp().Document() == first.vp().Document());
}

TEST_F(ReportOutputTest, ForeignOrDamagedFilesAreRefusedAndTheDocumentStays)
{
    Printout good;
    printSample(good);
    const QByteArray bytes = ReportFile::toBytes(good.vp().Document());

    QByteArray flipped = bytes;
    // XOR with 0x5a changes one byte in the middle and keeps the length, so only a content check
    // can detect it.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    QByteArray later = bytes;
    // Overwrites the byte three places past the end of the signature literal.
    later[int(QByteArrayLiteral("VPREPORTDOC\x1a").size()) + 3] = char(99); // version 99
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArrayLiteral("<html><body>not a report</body></html>")},
        {"truncated", bytes.left(bytes.size() - 7)},
        {"signature only", bytes.left(12)},
        {"flipped byte", flipped},
        {"later version", later},
        {"trailing bytes", bytes + QByteArrayLiteral("xx")},
    };
    // Each case overwrites the same file and loads it into a printout that already holds the
    // sample document; the load must fail, set an error and leave that document exactly as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = m_folder.filePath(QStringLiteral("bad.rcs"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
        out.close();
        Printout printout;
        printSample(printout);
        const ReportDocument before = printout.vp().Document();
        EXPECT_FALSE(printout.vp().LoadDoc(file, false));
        EXPECT_FALSE(printout.vp().LastError().isEmpty());
        EXPECT_TRUE(printout.vp().Document() == before);
    }
    // A file that does not exist fails the same way, with a non-empty error.
    Printout missing;
    EXPECT_FALSE(missing.vp().LoadDoc(m_folder.filePath(QStringLiteral("none.rcs")), false));
    EXPECT_FALSE(missing.vp().LastError().isEmpty());
}

TEST_F(ReportOutputTest, HtmlHoldsEveryCellTextEscaped)
{
    Printout printout;
    printSample(printout);
    const ReportDocument& doc = printout.vp().Document();
    const QString html = ReportHtmlWriter::write(doc);
    int cells = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageRow& row : tableRows(doc, p))
            for (const QString& cell : row.cells) {
                ++cells;
                // Wrapped cells hold '\n', which the HTML shows as <br>, so the expected text is
                // escaped first and then has its line breaks replaced.
                const QString escaped = cell.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
                // The cell text must sit between a tag's closing '>' and a closing tag that starts
                // with "</t", so a match cannot land in the middle of other text.
                EXPECT_TRUE(html.contains(QStringLiteral(">") + escaped + QStringLiteral("</t"))) << cell.toStdString();
            }
    // 150 rows of five cells plus the header rows give well over 400, which shows that the loop
    // really checked the table.
    EXPECT_GT(cells, 400);
    EXPECT_TRUE(html.contains(QStringLiteral("Betaling &lt;7&gt; &amp; &quot;kie&quot;")));
    // No raw "<7>" may survive anywhere, header and body included.
    EXPECT_FALSE(html.contains(QStringLiteral("<7>")));
    EXPECT_TRUE(html.contains(QStringLiteral("NG Kerk &lt;Toetsdorp&gt; &amp; Seun")));
    EXPECT_TRUE(html.contains(QStringLiteral("Bank &quot;Tjek&quot; rekening")));
    EXPECT_TRUE(html.contains(QStringLiteral("data:image/png;base64,")));
    // One page div for each page of the model.
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"page\">")), doc.pageCount());
}

TEST_F(ReportOutputTest, ExportFileIsWrittenAtEndDocWhenSet)
{
    Printout printout;
    const QString file = m_folder.filePath(QStringLiteral("report.htm"));
    printout.vp().setExportFile(file);
    // Export format 1 must produce exactly the HTML that ReportHtmlWriter::write gives for the
    // finished document.
    printout.vp().setExportFormat(1);
    // printSample ends with EndDoc, and that call writes the export file.
    printSample(printout);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()), ReportHtmlWriter::write(printout.vp().Document()));
}

// Long enough for the HTML to go to the file in several pieces.
void printLong(VSPrinter& vp)
{
    vp.StartDoc();
    vp.setTableBorder(10);
    // 4000 rows, each after the first continuing the table; the non-ASCII é makes the UTF-8 byte
    // count differ from the character count.
    for (int row = 0; row < 4000; ++row)
        vp.AddTableCells(QStringLiteral("<1500|<4500|>2000"), {QStringLiteral("Nr"), QStringLiteral("Naam"), QStringLiteral("Bedrag")},
                         {QString::number(row), QStringLiteral("Lidmaat <%1> & \u00e9\u00e9n").arg(row), QStringLiteral("%1.50").arg(row)},
                         row > 0);
    vp.EndDoc();
}

TEST_F(ReportOutputTest, HtmlFileHoldsTheWholeHtmlOfTheDocument)
{
    Printout printout;
    printLong(printout.vp());
    const ReportDocument& doc = printout.vp().Document();
    const QString title = QStringLiteral("Lys <van> lede");
    const QString html = ReportHtmlWriter::write(doc, title);
    // Over a million characters, so the file is written in several pieces.
    ASSERT_GT(html.size(), 1'000'000);
    const QString file = m_folder.filePath(QStringLiteral("long.htm"));
    QString error;
    ASSERT_TRUE(ReportHtmlWriter::writeFile(doc, file, title, error)) << error.toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The file's bytes must equal the UTF-8 of the in-memory HTML, so the pieces may not be lost,
    // repeated or reordered.
    EXPECT_TRUE(in.readAll() == html.toUtf8());
}

TEST_F(ReportOutputTest, HtmlFileNotWrittenWholeLeavesTheOldFile)
{
    Printout printout;
    printLong(printout.vp());
    const QString file = m_folder.filePath(QStringLiteral("long.htm"));
    {
        // An existing file whose content must survive a failed write.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the report of last month");
    }
    QString error;
    bool written = true;
    {
        // 1,500,000 bytes, which the test expects the long document's HTML to exceed, so the write
        // stops partway through.
        const FileSizeLimit disk(1'500'000);
        written = ReportHtmlWriter::writeFile(printout.vp().Document(), file, QString(), error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(strerror(EFBIG)))) << error.toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The old content is unchanged, so the partial HTML never replaced the existing file.
    EXPECT_EQ(in.readAll(), QByteArray("the report of last month"));
}

TEST_F(ReportOutputTest, PdfHasOnePagePerModelPageInItsOrientation)
{
    Printout printout;
    VSPrinter& vp = printout.vp();
    vp.StartDoc();
    vp.setText(QStringLiteral("portrait"));
    // Orientation 1 is set after the first page, so only the page that NewPage starts is
    // landscape.
    vp.setOrientation(1);
    vp.NewPage();
    vp.setText(QStringLiteral("landscape"));
    vp.EndDoc();
    const QString file = m_folder.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(ReportPrinting::writePdf(vp.Document(), file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray pdf = in.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Page objects are counted by "/Type /Page" followed by a newline, a carriage return or a
    // space, which leaves out "/Type /Pages".
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    EXPECT_FALSE(vp.Document().pages[0].landscape());
    EXPECT_TRUE(vp.Document().pages[1].landscape());
}

TEST_F(ReportOutputTest, DrawnTextEndsWhereTextWidthSays)
{
    Printout printout;
    VSPrinter& vp = printout.vp();
    vp.StartDoc();
    vp.setFontSize(16);
    const QString text = QStringLiteral("Kwitansie WWWWWWWW mmmm");
    // Width is measured before drawing, at the same 16-point font the text is then drawn in.
    const double width = vp.TextWidth(text);
    vp.setCurrentX(1000);
    vp.setCurrentY(3000);
    vp.setText(text);
    vp.EndDoc();

    // Draw the page at 1 pixel per 10 twips and find the ink of the text's line.
    const double scale = 0.1;
    const ReportPage& page = vp.Document().pages[0];
    // At 0.1 pixels per twip, x = 1000 twips lands on pixel 100.
    QImage image(int(page.width * scale), int(page.height * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        ReportPainter::paintPage(painter, vp.Document(), 0);
    }
    int left = image.width(), right = -1;
    // Only the band of the text's own line is scanned, from y = 3000 twips down by one text
    // height, so the header and footer cannot add ink.
    const int top = int(3000 * scale), bottom = int((3000 + vp.TextHeight(text)) * scale);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    ASSERT_GE(right, 0);
    // A tolerance of 4 pixels is 40 twips, which allows for glyph side bearings and antialiasing.
    EXPECT_NEAR(left, 1000 * scale, 4);
    EXPECT_NEAR(right, (1000 + width) * scale, 4);
}

} // namespace
