/*
 * Tests the reprint of a saved reconciliation report. The fixture points the program folder at a
 * temporary directory and saves one report there through VSPrinter, with an extra header line and
 * no page numbers. Each test runs ReconReportReprint::Print through ReportRun::Run, as the menu
 * does. The tests check that the saved content comes back unchanged and that an empty name shows
 * nothing. They check that the menu's list dialog yields the double-clicked report, and that a
 * missing, foreign, empty or truncated file gives one error box and no document.
 */
#include "CaseName.h"
#include "ReportsFixture.h"

#include "entry/ui/EntryServices.h"
#include "entry/ui/frmReconReprint.h"
#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/core/ProgramServices.h"
#include "platform/report/VSPrinter.h"
#include "reports/financial/ReconReportReprint.h"
#include "reports/ui/ReportRun.h"
#include "reports/ui/frmReportsMenu.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// The bad-file cases write under another name in the same folder, so this file stays whole for
// them.
const QString Saved = QStringLiteral("20240630.002.001.rcs");

// A program folder of its own holding one saved reconciliation report, written as the
// reconciliation writes it: its own title line, no page numbers.
class ReconReportReprintTest : public ReportsFixture
{
protected:
    ReconReportReprintTest()
    {
        // Set before saving so the reprint finds the file. The destructor clears it before
        // m_folder's directory is removed.
        ProgramServices::setProgramFolder(m_folder.path());
        Printout out;
        VSPrinter& vp = out.vp();
        vp.StartDoc();
        // Appended to the existing header after a CRLF; AChosenReportShowsAsSaved looks for this
        // title as an item of its own.
        vp.setHeader(vp.Header() + QStringLiteral("\r\nBank reconciliation as on 30/06/2024"));
        vp.AddTableCells(QStringLiteral("<3000|>1500"), {}, {QStringLiteral("Balance per statement"), QStringLiteral("1010.00")});
        vp.EndDoc();
        EXPECT_TRUE(vp.SaveDoc(m_folder.filePath(Saved))) << vp.LastError().toStdString();
    }
    ~ReconReportReprintTest() override { ProgramServices::setProgramFolder(QString()); }

    // Through the run that shows a report's error, as the menu runs it.
    bool run(const QString& fileName)
    {
        // Returns false when ReportRun::Run showed an error, as the bad-file tests expect.
        // m_result stays as it was when Print gives no document.
        return ReportRun::Run(nullptr, [this, &fileName] { m_result = ReconReportReprint::Print(fileName); });
    }

    QTemporaryDir m_folder;
    ReportResult m_result;
};

TEST_F(ReconReportReprintTest, AChosenReportShowsAsSaved)
{
    ASSERT_TRUE(run(Saved));
    const ReportDocument& doc = documentOf(m_result);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{"T:Balance per statement|1010.00"}));
    // Nothing added: no page numbers, and the export is titled with the congregation alone.
    EXPECT_TRUE(texts(doc, 0).isEmpty());
    EXPECT_EQ(m_result.printed().title, CongregationTitle);
    bool savedTitle = false;
    for (const ReportItem& item : doc.pages[0].items)
        savedTitle = savedTitle || item.text == QLatin1String("Bank reconciliation as on 30/06/2024");
    EXPECT_TRUE(savedTitle);
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(ReconReportReprintTest, NoChoiceShowsNothing)
{
    // An empty name stands for no choice: the run succeeds with neither a document nor a box.
    EXPECT_TRUE(run(QString()));
    EXPECT_FALSE(m_result.hasDocument());
    EXPECT_FALSE(m_result.hasMessage());
    EXPECT_TRUE(m_boxes.shown().empty());
}

// The menu's reprint: the report double-clicked in the list is shown as saved; a list closed
// without a choice shows nothing.
TEST_F(ReconReportReprintTest, TheMenuShowsTheReportChosenInTheList)
{
    int printed = 0;
    // The first pass double-clicks the only entry and the second closes the list without a choice,
    // so exactly one pass prints.
    for (const bool choose : {true, false}) {
        // The runner stands in for showing the dialog: it fills the list itself and always returns
        // Rejected. Any choice must therefore come from the double-click signal, not from the
        // dialog's result.
        EntryServices::setModalRunner([choose](QDialog& dialog) {
            auto& list = dynamic_cast<frmReconReprint&>(dialog);
            list.LoadListBox();
            auto* files = list.findChild<QListWidget*>(QStringLiteral("lstFiles"));
            EXPECT_EQ(files->count(), 1);
            if (choose && files->count() == 1) {
                files->setCurrentRow(0);
                Q_EMIT files->itemDoubleClicked(files->item(0));
            }
            return int(QDialog::Rejected);
        });
        frmReportsMenu menu;
        const ReportResult result = menu.RePrintReconReport();
        // Cleared so later tests do not reach this runner.
        EntryServices::setModalRunner({});
        printed += result.hasDocument() ? 1 : 0;
        EXPECT_FALSE(result.hasMessage());
        if (choose) {
            ASSERT_TRUE(result.hasDocument());
            EXPECT_EQ(tableRows(result.document(), 0), (QStringList{"T:Balance per statement|1010.00"}));
        }
    }
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(m_boxes.shown().empty());
}

struct BadFile
{
    const char* name;
    // When null, the test never creates the file.
    const char* content; // null: the file is gone
};

class ReconReportBadFileTest : public ReconReportReprintTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(ReconReportBadFileTest, GivesTheErrorAndNoPreview)
{
    const QString name = QStringLiteral("20240531.002.001.rcs");
    if (GetParam().content) {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    }
    EXPECT_FALSE(run(name));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    // Every bad-file case must give this same prefix, whatever the cause.
    EXPECT_TRUE(m_boxes.shown()[0].prompt.startsWith(QStringLiteral("Error 75 - "))) << m_boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(m_boxes.shown()[0].style, 16);
    EXPECT_FALSE(m_result.hasDocument());
}

INSTANTIATE_TEST_SUITE_P(Files, ReconReportBadFileTest,
                         ::testing::Values(BadFile{"Gone", nullptr}, BadFile{"NotOurs", "PK\x03\x04 not a report"},
                                           BadFile{"Empty", ""}),
                         CaseName());

TEST_F(ReconReportReprintTest, ADamagedSavedReportGivesTheError)
{
    QFile file(m_folder.filePath(Saved));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // Cuts the saved report to half its bytes. Only the box count is checked here, not its
    // wording.
    file.resize(whole.size() / 2);
    file.close();
    EXPECT_FALSE(run(Saved));
    EXPECT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_FALSE(m_result.hasDocument());
}

} // namespace
