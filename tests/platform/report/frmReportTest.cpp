/*
 * Drives the frmReport print preview through its real widgets and checks its captions in each
 * language, zoom modes, page turning, picture buttons, HTML export, activation and resizing,
 * Escape, modal and modeless showing, frmReport::Show and printing. Every document comes from
 * printPages or pages, which fill a Printout with a table of sample rows, so the row count decides
 * the page count. The fixture holds a globals guard, a fixed clock, a test program folder and a
 * ScriptedDialogue. Answers are queued on the dialogue before the click that opens a dialog, and
 * messages() reads back the message boxes it showed. frmReportHtmlFile runs its file tests twice:
 * once through the Export button and once through the export file written as a document finishes.
 */
#include "FindsControls.h"
#include "CaseName.h"
#include "FileSizeLimit.h"
#include "PreviewWatcher.h"
#include "ReportTestHelpers.h"
#include "ScriptedDialogue.h"
#include "TestSeams.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/preview/PictureButton.h"
#include "foundation/preview/frmReport.h"
#include "foundation/printout/Printout.h"
#include "platform/core/BoxCodes.h"
#include "platform/report/view/ReportPageArea.h"
#include "platform/report/view/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Joins the existing header to the title line, so the title sits on a line of its own under the
// header.
const QString CrLf = QStringLiteral("\r\n");

class frmReportTest : public ::testing::Test, protected FindsControls
{
protected:
    void SetUp() override
    {
        // Set before each test because the modal-preview test looks for this exact text among the
        // page header items of the first page.
        CongregationTitle = QStringLiteral("NG Kerk Toetsdorp");
    }

    // The message boxes shown, in order.
    QStringList messages() const
    {
        QStringList out;
        // Only entries of kind "msgbox" count, so save dialogs are skipped; the export tests count
        // messages on that basis.
        for (const ScriptedDialogue::Shown& s : m_dialogs.shown())
            if (s.kind == QStringLiteral("msgbox"))
                out << s.prompt;
        return out;
    }

    // A list of rows under the title line "Lys van tjeks", ended with its pages numbered.
    static void printPages(Printout& out, int rows)
    {
        // The document has to be started before the header and table calls below can add to it.
        VSPrinter& vp = out.vp();
        vp.StartDoc();
        vp.setTableBorder(10);
        vp.setHeader(vp.Header() + CrLf + QStringLiteral("Lys van tjeks"));
        for (int i = 0; i < rows; ++i) {
            // The row text comes from sampleRow(i), so the export test can look for the text of a
            // given row in the written HTML.
            vp.AddTable(QStringLiteral("^1500|<4500|>2000|>2000"), QStringLiteral("Nr|Naam|Debiet|Krediet"), sampleRow(i),
                        {}, {}, out.ContinuesTable());
            // After the first call this flag is true, so each later row is added to the table
            // already begun instead of starting a new one.
            out.setContinuesTable(true);
        }
    }
    // The tests size their documents by row count: for example, 250 rows are expected to give at
    // least 5 pages, and 3 rows a single page.
    static PrintedReport pages(int rows)
    {
        Printout out;
        printPages(out, rows);
        return out.Finish();
    }

    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // The changing button is NoButton for a move and LeftButton for a press or release, while
        // buttons gives what is still held, so a drag can be built step by step.
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the button's pressed state can be
        // checked right after each call.
        QApplication::sendEvent(w, &e);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    ProgramGlobalsGuard m_globals;
    // Fixes the time the program reads while a test runs.
    FixedClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
    TestProgramFolder m_folder;
    // Holds the queued answers for file and message dialogs and records each dialog shown, in
    // order.
    ScriptedDialogue m_dialogs;
};

TEST_F(frmReportTest, LoadSetsCaptionButtonsAndMenuTextsInTheLanguage)
{
    // A new preview is built after each language is set, because the texts checked are the ones
    // set up when the preview is constructed.
    for (int language : {0, 1}) {
        AppLanguage.setLanguage(language);
        frmReport preview;
        EXPECT_EQ(preview.windowTitle(), language == 0 ? QStringLiteral("Druk voorskou") : QStringLiteral("Print preview"));
        EXPECT_EQ(preview.size(), QSize(640, 480));
        EXPECT_EQ(preview.picBtn(0)->toolTip(), language == 0 ? QStringLiteral("Stoor as") : QStringLiteral("Export"));
        EXPECT_EQ(preview.picBtn(1)->toolTip(), language == 0 ? QStringLiteral("Maak toe") : QStringLiteral("Close"));
        EXPECT_EQ(preview.picBtn(0)->geometry(), QRect(210, 2, 20, 14));
        EXPECT_EQ(preview.picBtn(1)->geometry(), QRect(234, 2, 20, 14));
        for (int i = 0; i < 2; ++i) {
            const QByteArray index = QByteArray::number(i);
            // The widgets named picBtn_0 and picBtn_1 must be the same objects that picBtn(0) and
            // picBtn(1) return.
            EXPECT_EQ(child<QWidget>(preview, ("picBtn_" + index).constData()), preview.picBtn(i));
            EXPECT_TRUE(preview.picBtn(i)->isVisibleTo(&preview));
            auto* img = child<QLabel>(preview, ("img_" + index).constData());
            ASSERT_TRUE(img);
            // The img labels stay hidden but must still hold a picture.
            EXPECT_FALSE(img->isVisibleTo(&preview));
            EXPECT_FALSE(img->pixmap().isNull());
        }
        EXPECT_EQ(preview.vp().NavBar(), 3);
        EXPECT_EQ(preview.vp().PaperSize(), 9);
        EXPECT_TRUE(preview.vp().ExportFile().isEmpty()) << "no fixed temporary file";
        auto* menu = child<QAction>(preview, "mnuZoom1");
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->text(), language == 0 ? QStringLiteral("Bladsy &wydte") : QStringLiteral("Page &Width"));
        // The bar's own buttons keep clear of the two picture buttons.
        for (const char* name : {"cmdZoom", "cmdFirst", "cmdPrevious", "lblPage", "cmdNext", "cmdLast", "cmdPrint"}) {
            QWidget* w = child<QWidget>(preview, name);
            ASSERT_TRUE(w);
            // This rectangle runs from x 210 to 253 and from y 0 to 17. It covers both picture
            // buttons (210 to 229 and 234 to 253, at y 2 to 15) with a pixel or two to spare above
            // and below.
            EXPECT_FALSE(w->geometry().intersects(QRect(210, 0, 44, 18))) << name;
        }
    }
}

TEST_F(frmReportTest, ZoomModesShowOnePageTwoPagesOrThumbnailsAndDrawOnlyThose)
{
    frmReport preview(pages(250));
    const int pages = preview.vp().PageCount();
    ASSERT_GE(pages, 5);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    ReportPageArea* area = preview.preview()->pageArea();

    const struct
    {
        const char* entry;
        int mode;
        int visible;
    } cases[] = {
        {"mnuZoom0", VSPrinter::zmWholePage, 1},
        {"mnuZoom1", VSPrinter::zmPageWidth, 1},
        {"mnuZoom2", VSPrinter::zmTwoPages, 2},
        {"mnuZoom3", VSPrinter::zmThumbnail, pages},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        child<QAction>(preview, c.entry)->trigger();
        EXPECT_EQ(preview.vp().ZoomMode(), c.mode);
        EXPECT_EQ(area->zoomMode(), c.mode);
        EXPECT_TRUE(child<QAction>(preview, c.entry)->isChecked());
        // In thumbnail mode every page is visible, so the expected count there is the document's
        // page count.
        EXPECT_EQ(int(area->visiblePages().size()), c.visible);
        // repaint paints at once, so pagesDrawnLastPaint reflects the zoom mode just chosen; the
        // check after it makes sure pages that are not visible are not drawn.
        area->viewport()->repaint();
        EXPECT_EQ(area->pagesDrawnLastPaint(), c.visible);
    }
    // Whole page: the page fits the view.
    child<QAction>(preview, "mnuZoom0")->trigger();
    EXPECT_LE(preview.vp().Document().pages[0].height * area->scale(), area->viewport()->height());
    // Page width: the page fills the width and scrolls.
    child<QAction>(preview, "mnuZoom1")->trigger();
    // In page-width mode the scaled page leaves 20 pixels of the viewport width free, within 2
    // pixels.
    EXPECT_NEAR(preview.vp().Document().pages[0].width * area->scale(), area->viewport()->width() - 20, 2);
}

TEST_F(frmReportTest, PageTurningButtonsMoveThroughTheDocument)
{
    frmReport preview(pages(400));
    const int n = preview.vp().PageCount();
    ASSERT_GE(n, 7);
    preview.show();
    auto* label = child<QLabel>(preview, "lblPage");
    auto click = [&](const char* name) { QTest::mouseClick(child<QToolButton>(preview, name), Qt::LeftButton); };
    // The label shows the current page and the page count, with page numbers starting at 1.
    EXPECT_EQ(label->text(), QStringLiteral("1 / %1").arg(n));
    EXPECT_FALSE(child<QToolButton>(preview, "cmdPrevious")->isEnabled());
    click("cmdNext");
    EXPECT_EQ(preview.preview()->currentPage(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("2 / %1").arg(n));
    click("cmdLast");
    EXPECT_EQ(preview.preview()->currentPage(), n);
    EXPECT_FALSE(child<QToolButton>(preview, "cmdNext")->isEnabled());
    click("cmdPrevious");
    EXPECT_EQ(preview.preview()->currentPage(), n - 1);
    click("cmdFirst");
    EXPECT_EQ(preview.preview()->currentPage(), 1);
    // The page area shows the page turned to.
    click("cmdNext");
    // visiblePages counts from 0 while currentPage counts from 1, so page 2 appears here as {1}.
    EXPECT_EQ(preview.preview()->pageArea()->visiblePages(), std::vector<int>{1});
    QTest::keyClick(preview.preview()->pageArea(), Qt::Key_PageDown);
    EXPECT_EQ(preview.preview()->currentPage(), 3);
    // Two pages turn by two.
    child<QAction>(preview, "mnuZoom2")->trigger();
    click("cmdNext");
    // In two-page mode Next moves on by two, from page 3 to page 5, and shows pages 5 and 6 as
    // indexes {4, 5}.
    EXPECT_EQ(preview.preview()->currentPage(), 5);
    EXPECT_EQ(preview.preview()->pageArea()->visiblePages(), (std::vector<int>{4, 5}));
}

TEST_F(frmReportTest, CloseRunsOnlyWhenReleasedOverTheButton)
{
    frmReport preview(pages(5));
    preview.show();
    PictureButton* close = preview.picBtn(1);
    const QPoint inside(10, 7);
    // A point 15 pixels past the button's right edge, used to drag the pointer off the button.
    const QPoint offRight(close->width() + 15, 7);

    // Press, drag off to the right, release there: nothing.
    mouse(close, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_TRUE(close->isPressed());
    mouse(close, QEvent::MouseMove, offRight, Qt::LeftButton);
    // Moving off while the button is held clears the pressed state, so a release there does
    // nothing.
    EXPECT_FALSE(close->isPressed());
    mouse(close, QEvent::MouseButtonRelease, offRight, Qt::NoButton);
    EXPECT_TRUE(preview.isVisible());

    // Press, drag off, come back, release: closes.
    mouse(close, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    mouse(close, QEvent::MouseMove, offRight, Qt::LeftButton);
    mouse(close, QEvent::MouseMove, inside, Qt::LeftButton);
    // Moving back on while still held presses the button again, and releasing inside then closes
    // the preview.
    EXPECT_TRUE(close->isPressed());
    mouse(close, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(close->isPressed());

    // A double-click acts too.
    preview.show();
    QTest::mouseDClick(close, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(frmReportTest, ExportWritesTheShownDocumentAsHtmlAndAsksBeforeOverwriting)
{
    // The English language is set so the dialog prompt and messages can be matched as English
    // text.
    AppLanguage.setLanguage(1);
    frmReport preview(pages(3));
    preview.show();
    const QString target = m_folder.filePath(QStringLiteral("verslag"));
    const QString written = target + QStringLiteral(".htm");
    auto clickExport = [&] { QTest::mouseClick(preview.picBtn(0), Qt::LeftButton, Qt::NoModifier, QPoint(10, 7)); };

    // Cancel: no message, nothing written.
    m_dialogs.answerFile(QString());
    clickExport();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFile::exists(written));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(m_dialogs.shown()[0].prompt, QStringLiteral("Save report"));

    // A new file: written with the default extension, no question.
    m_dialogs.answerFile(target);
    clickExport();
    EXPECT_TRUE(messages().isEmpty());
    QFile in(written);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(in.readAll());
    in.close();
    EXPECT_TRUE(html.contains(QStringLiteral("Rekening 2")));
    // Three rows fit on one page, so the page numbering reads 1 of 1.
    EXPECT_TRUE(html.contains(QStringLiteral("Page 1 of 1")));

    // An existing file: asked first; No keeps it as it was, Yes replaces it.
    QFile::remove(written);
    // Plants a file with known content, so the test can see whether the No answer left it
    // untouched.
    QFile old(written);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    m_dialogs.answerFile(written);
    m_dialogs.answerMsgBox(BoxCodes::No);
    clickExport();
    // The only message so far is the overwrite question; answering No leaves the file as it was.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("already exists")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("old"));
    in.close();
    m_dialogs.answerFile(written);
    m_dialogs.answerMsgBox(BoxCodes::Yes);
    clickExport();
    // The second message is the overwrite question again; a successful write adds no message of
    // its own.
    EXPECT_EQ(messages().size(), 2);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(in.readAll()).contains(QStringLiteral("Rekening 2")));
    in.close();

    // A write that fails says so.
    m_dialogs.answerFile(m_folder.filePath(QStringLiteral("no/such/folder/verslag.htm")));
    clickExport();
    ASSERT_EQ(messages().size(), 3);
    EXPECT_TRUE(messages()[2].contains(QStringLiteral("could not be saved")));
    // Each queued answer was taken, so no dialog was skipped and none was left unanswered.
    EXPECT_TRUE(m_dialogs.allAnswersUsed());

    // Nothing is left behind: the folder holds only what the user chose to write.
    preview.close();
    QStringList files = QDir(m_folder.path()).entryList(QDir::Files);
    // The program folder may also hold the settings file, which is not part of this check.
    files.removeAll(QStringLiteral("settings.ini"));
    EXPECT_EQ(files, QStringList{QStringLiteral("verslag.htm")});
}

// The two ways the preview writes HTML: the Export button, and the export file written as each
// document ends.
enum class HtmlWriter { ExportButton, ExportFileAtTheEnd };

// The same name serves PrintTo and the generated test names below.
const char* nameOf(HtmlWriter writer)
{
    return writer == HtmlWriter::ExportButton ? "ExportButton" : "ExportFileAtTheEnd";
}

// GoogleTest calls this to print the parameter in failure messages.
void PrintTo(HtmlWriter writer, std::ostream* out)
{
    *out << nameOf(writer);
}

class frmReportHtmlFile : public frmReportTest, public ::testing::WithParamInterface<HtmlWriter>
{
protected:
    // Prints three pages and writes them to target the tested way; the reason when it failed.
    QString writeHtml(const QString& target)
    {
        // The export file is named before printing, and Finish writes it; LastError gives the
        // reason when writing fails, and an empty string on success.
        if (GetParam() == HtmlWriter::ExportFileAtTheEnd) {
            Printout out;
            out.vp().setExportFile(target);
            printPages(out, 120);
            out.Finish();
            return out.vp().LastError();
        }
        AppLanguage.setLanguage(1);
        frmReport preview(pages(120));
        preview.show();
        m_dialogs.answerFile(target);
        // When the file already exists the export first asks about overwriting, so a Yes answer is
        // queued for that question.
        if (QFile::exists(target))
            m_dialogs.answerMsgBox(BoxCodes::Yes); // replace it
        QTest::mouseClick(preview.picBtn(0), Qt::LeftButton, Qt::NoModifier, QPoint(10, 7));
        // Only the failure messages are returned, joined by line breaks, so success gives an empty
        // string in both ways of writing.
        return messages().filter(QStringLiteral("could not be saved")).join(u'\n');
    }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives "<missing>", so a failed comparison shows a readable
        // value.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

// The report holds the congregation's figures: like every other file the program writes, only
// its owner can read it.
TEST_P(frmReportHtmlFile, IsReadableByItsOwnerOnly)
{
    const QString target = m_folder.filePath(QStringLiteral("verslag.htm"));
    EXPECT_EQ(writeHtml(target), QString());
    EXPECT_TRUE(readAll(target).startsWith("<!DOCTYPE html>"));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Every group and other permission bit must be clear.
    EXPECT_EQ(QFile::permissions(target) & others, QFileDevice::Permissions());
}

// A disk that fills up while the report is written: the old file stays as it was, the reason is
// given, and nothing is left beside it.
TEST_P(frmReportHtmlFile, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    const QString target = m_folder.filePath(QStringLiteral("verslag.htm"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last month's report");
    }
    // Hidden files are listed too, so a hidden temporary file left behind would also show up in
    // the comparison below.
    const QStringList before = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
    QString reason;
    {
        // The limit holds only inside this block, so reading the file and listing the folder below
        // are not affected by it.
        FileSizeLimit full(2'000);
        reason = writeHtml(target);
    }
    EXPECT_TRUE(reason.contains(target)) << reason.toStdString();
    // The reason names the target file and ends with the limit's own text for the error.
    EXPECT_TRUE(reason.endsWith(FileSizeLimit::Reason())) << reason.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("last month's report"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// Each instance is named by nameOf, giving the two names ExportButton and ExportFileAtTheEnd.
INSTANTIATE_TEST_SUITE_P(Writers, frmReportHtmlFile,
                         ::testing::Values(HtmlWriter::ExportButton, HtmlWriter::ExportFileAtTheEnd),
                         [](const ::testing::TestParamInfo<HtmlWriter>& info) { return std::string(nameOf(info.param)); });


TEST_F(frmReportTest, ActivationSetsZoomModeFourAndResizingKeepsAMinimumHeight)
{
    frmReport preview(pages(5));
    preview.show();
    for (int round = 0; round < 2; ++round) {
        // The zoom mode is reset before each round, so any change must come from the activation
        // itself.
        preview.vp().setZoomMode(VSPrinter::zmThumbnail);
        if (round == 0) {
            // Round 0 activates the window through the application; round 1 sends only the
            // ActivationChange event.
            QApplication::setActiveWindow(&preview);
        } else {
            QEvent activation(QEvent::ActivationChange);
            QApplication::sendEvent(&preview, &activation);
        }
        ASSERT_TRUE(preview.isActiveWindow());
        // After activation the printer side reports zoom mode 4, while the page area shows the
        // page-width mode.
        EXPECT_EQ(preview.vp().ZoomMode(), 4);
        EXPECT_EQ(preview.preview()->pageArea()->zoomMode(), VSPrinter::zmPageWidth);
    }

    preview.resize(500, 20);
    // Worked example: at 96 dots per inch this gives 1000 × 96 / 1440 = 66.67, rounded with +0.5
    // to 67 pixels as the least height.
    const int least = int(1000 * preview.logicalDpiY() / 1440.0 + 0.5);
    EXPECT_GE(preview.height(), least);
    // The preview inside fills the whole height of the form.
    EXPECT_EQ(preview.preview()->height(), preview.height());
}

TEST_F(frmReportTest, EscapeClosesThePreviewWhereverTheFocusIs)
{
    for (const char* focus : {"frmReport", "pageArea"}) {
        frmReport preview(pages(2));
        bool closed = false;
        QObject::connect(&preview, &frmReport::closed, [&closed] { closed = true; });
        preview.show();
        // Focus is tried on the form itself and on the page area inside it, and Escape must close
        // the preview in both cases.
        QWidget* target = QLatin1String(focus) == QLatin1String("frmReport") ? static_cast<QWidget*>(&preview)
                                                                            : preview.preview()->pageArea();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(closed) << focus;
        EXPECT_FALSE(preview.isVisible()) << focus;
    }
}

TEST_F(frmReportTest, PreviewsShowModalOrWithoutWaitingAndOneShownWithoutWaitingOwnsItself)
{
    // Records each preview shown while it lives, in order, with its modal flag, title and
    // document.
    PreviewWatcher watcher;
    {
        frmReport preview(pages(3));
        preview.ShowModal();
        EXPECT_FALSE(preview.isVisible());
    }
    // QPointer becomes null once the object it points to is deleted, which is how the test sees
    // that the preview deleted itself.
    QPointer<frmReport> modeless = new frmReport(pages(2));
    modeless->ShowModeless();
    watcher.settle();
    // A deleteLater call only posts a deferred delete, so posted deletes are run here before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(modeless.isNull()) << "a modeless preview owns itself";

    ASSERT_EQ(watcher.shown().size(), 2u);
    EXPECT_TRUE(watcher.shown()[0].modal);
    EXPECT_FALSE(watcher.shown()[1].modal);
    // The shown title is the title line that printPages added to the header.
    EXPECT_EQ(watcher.shown()[0].title, QStringLiteral("Lys van tjeks"));
    const ReportItem* congregation = findText(watcher.shown()[0].document, 0, CongregationTitle);
    const ReportItem* title = findText(watcher.shown()[0].document, 0, QStringLiteral("Lys van tjeks"));
    ASSERT_TRUE(congregation && title);
    EXPECT_EQ(congregation->role, ReportItem::PageHeader);
    EXPECT_EQ(title->role, ReportItem::PageHeader);
    // The language is left unchanged in this test, so the page numbering appears in its Afrikaans
    // form.
    EXPECT_TRUE(findText(watcher.shown()[0].document, 0, QStringLiteral("Bladsy 1 van 1")));
}

struct ShowCase
{
    const char* name;
    bool document;
    // When this is null and document is false, the result is left empty.
    const char* message; // nullptr: none
    // Passed with the message and compared against the style of the box shown.
    int style;
};

class frmReportShow : public frmReportTest, public ::testing::WithParamInterface<ShowCase>
{
};

// What a report hands back is shown as it is: its message in a box with the program's title,
// its printout in the modal preview, nothing for neither.
TEST_P(frmReportShow, ShowsTheMessageOrTheModalPreview)
{
    const ShowCase& c = GetParam();
    ReportResult result;
    // A default ReportResult, holding neither a document nor a message, is the "Nothing" case.
    if (c.document)
        result = pages(2);
    else if (c.message)
        result = ReportResult::Message(QString::fromLatin1(c.message), c.style);
    PreviewWatcher watcher;
    frmReport::Show(result);
    const std::vector<ScriptedDialogue::Shown>& boxes = m_dialogs.shown();
    if (c.message) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].style, c.style);
        // Prompt and title are joined, so one comparison checks both and a failure shows both.
        EXPECT_EQ(boxes[0].prompt + u'/' + boxes[0].title, QString::fromLatin1(c.message) + u'/' + ProgramTitle());
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    ASSERT_EQ(watcher.shown().size(), c.document ? 1u : 0u);
    if (c.document) {
        EXPECT_TRUE(watcher.shown()[0].modal);
        // The preview must show the very document that was handed in.
        EXPECT_TRUE(watcher.shown()[0].document == result.document());
    }
}

INSTANTIATE_TEST_SUITE_P(Results, frmReportShow,
                         ::testing::Values(ShowCase{"Printout", true, nullptr, 0},
                                           ShowCase{"NoDocumentsFound", false, "No documents found", 64},
                                           ShowCase{"Warning", false, "No accounts selected", 48},
                                           ShowCase{"Nothing", false, nullptr, 0}),
                         CaseName());

TEST_F(frmReportTest, ModalPreviewReturnsWhenClosed)
{
    frmReport preview(pages(3));
    // A zero-delay timer fires only once ShowModal is running its loop, so it can check the shown
    // preview and then click Close to end it.
    QTimer::singleShot(0, [&preview] {
        EXPECT_TRUE(preview.isVisible());
        EXPECT_TRUE(preview.isModal());
        QTest::mouseClick(preview.picBtn(1), Qt::LeftButton, Qt::NoModifier, QPoint(10, 7));
    });
    preview.ShowModal();
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(frmReportTest, PrintGoesThroughThePrintDialogAndCanMakeAPdf)
{
    frmReport preview(pages(120));
    const QString pdf = m_folder.filePath(QStringLiteral("report.pdf"));
    int offered = 0;
    // Stands in for the print dialog: it records the page count offered, sends the printer's
    // output to a PDF file and reports the dialog as accepted.
    ReportPreview::setPrintDialog([&](QPrinter& printer, int pages) {
        offered = pages;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    preview.show();
    QTest::mouseClick(child<QToolButton>(preview, "cmdPrint"), Qt::LeftButton);
    // Puts the default dialog back, so later tests do not use this one.
    ReportPreview::setPrintDialog({});
    EXPECT_EQ(offered, preview.vp().PageCount());
    QFile in(pdf);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // A PDF file begins with "%PDF".
    EXPECT_TRUE(in.readAll().startsWith("%PDF"));
}

} // namespace
