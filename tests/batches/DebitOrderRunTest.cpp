#include "BatchRunFixture.h"

#include "batches/DebitOrderRun.h"
#include "batches/ui/frmPostBatchDO.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/widgets/StdDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Tx = BatchRunFixture::Tx;
const QString& Bank = BatchRunFixture::Bank;
const QString& Offering = BatchRunFixture::Offering;
const QDate RunDate(2024, 6, 20);
const QString Posted = QStringLiteral("Batch Posted");
const QString Misfits = QStringLiteral(
    "These members were not written to the bank file because their details do not fit its fields:\nSannie Smit");

BatchRun::Options options(bool print = true)
{
    BatchRun::Options o;
    o.batchNo = QStringLiteral("1");
    o.batchName = QStringLiteral("Monthly");
    o.runDate = RunDate;
    o.print = print;
    return o;
}

Tx receipt(const char* detail, const char* lidNr, const char* amount = "10.00", const char* credit = "-10.00")
{
    Tx t;
    t.detail = detail;
    t.lidNr = lidNr;
    t.notes = QStringLiteral("own note");
    t.lines = {{Bank, amount}, {Offering, credit}};
    return t;
}

class DebitOrderRunTest
{
public:
    DebitOrderRunTest()
    {
        BatchFixture::addMember(QStringLiteral("10234"), QStringLiteral("Jan van der Merwe"), QStringLiteral("J VAN DER MERWE"),
                                QStringLiteral("62012345678"), QStringLiteral("250655"), QStringLiteral("CH"));
        // Seventeen digits: the account number does not fit.
        BatchFixture::addMember(QStringLiteral("20001"), QStringLiteral("Sannie Smit"), QStringLiteral("S SMIT"),
                                QStringLiteral("12345678901234567"), QStringLiteral("632005"), QStringLiteral("S"));
        BatchFixture::addMember(QStringLiteral("20002"), QStringLiteral("Piet Pompies"), QStringLiteral("P POMPIES"),
                                QStringLiteral("1122334455"), QStringLiteral("051001"), QStringLiteral("S"));
    }
    ~DebitOrderRunTest() { BankFile::setWriteFault({}); }

    QString file() const { return m_dir.filePath(QStringLiteral("run.asc")); }
    QByteArray contents() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The member numbers of the file's lines.
    QStringList fileMembers() const
    {
        QStringList out;
        for (const QByteArray& line : contents().split('\n'))
            if (!line.isEmpty())
                out << QString::fromLatin1(line.left(16)).trimmed();
        return out;
    }
    void run(bool post, bool bankFile, bool print = true)
    {
        m_f.dialogs().answerFile(file());
        DebitOrderRun r(options(print), {QStringLiteral("NG Gemeente Varnhol"), post, bankFile, nullptr});
        r.Run();
    }
    // The platform's message boxes, without the file dialog.
    QStringList warnings()
    {
        QStringList out;
        for (const ScriptedStdDialogs::Shown& box : m_f.dialogs().shown())
            if (box.kind == QLatin1String("msgbox"))
                out << box.text;
        return out;
    }
    static QString lastPost()
    {
        return BatchRunFixture::rows(QStringLiteral("SELECT Format$(LastPost, 'yyyy-mm-dd') FROM Batches")).value(0);
    }

    BatchRunFixture m_f;
    QTemporaryDir m_dir;
};

struct OptPostCase
{
    const char* name;
    bool post;
    bool bankFile;
    int postings;
    QStringList lines;    // member numbers of the file's lines
    QString series;
    QStringList misfits;  // the platform's box
    QStringList messages; // the program's message boxes
};

void PrintTo(const OptPostCase& c, std::ostream* out)
{
    *out << c.name;
}

const OptPostCase optPostCases[] = {
    {"Both", true, true, 3, {"10234", "20002"}, "BCHEQUE=0 BRECEIPT=3 BJOURNAL=0 BDEPOSIT=0", {Misfits}, {Posted}},
    {"PostOnlyLeavesTheFileEmpty", true, false, 3, {}, "BCHEQUE=0 BRECEIPT=3 BJOURNAL=0 BDEPOSIT=0", {}, {Posted}},
    {"FileOnlyLeavesTheLedger", false, true, 0, {"10234", "20002"}, "BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0",
     {Misfits}, {"File created"}},
    {"NeitherSaysNothing", false, false, 0, {}, "BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0", {}, {}},
};

class DebitOrderOptPost : public testing::TestWithParam<OptPostCase>, public DebitOrderRunTest
{
};

TEST_P(DebitOrderOptPost, Run)
{
    const OptPostCase& c = GetParam();
    m_f.add(receipt("A", "10234", "150.00", "-150.00"));
    m_f.add(receipt("B", "20001"));
    m_f.add(receipt("C", "20002"));
    run(c.post, c.bankFile);

    const QStringList ledger = BatchRunFixture::ledger();
    ASSERT_EQ(ledger.size(), c.postings);
    for (const QString& row : ledger)
        EXPECT_EQ(row.section(u'|', 3, 3), QStringLiteral("Posted by batch 1")) << "whatever the batch's note";
    EXPECT_EQ(fileMembers(), c.lines);
    EXPECT_EQ(contents().size(), 207 * c.lines.size());
    EXPECT_EQ(BatchRunFixture::series(), c.series);
    EXPECT_EQ(warnings(), c.misfits) << "a misfit member is named once";
    EXPECT_EQ(m_f.boxes().prompts(), c.messages);
    EXPECT_EQ(lastPost(), QStringLiteral("2024-06-20"));
    EXPECT_EQ(m_f.capture().shown().size(), 1u) << "the report is made also when nothing is posted";
}

INSTANTIATE_TEST_SUITE_P(DebitOrder, DebitOrderOptPost, testing::ValuesIn(optPostCases),
                         [](const testing::TestParamInfo<OptPostCase>& i) { return std::string(i.param.name); });

class DebitOrderRunCase : public testing::Test, public DebitOrderRunTest
{
};

TEST_F(DebitOrderRunCase, RefusedSaveGetsNoLine)
{
    m_f.add(receipt("A", "10234"));
    Tx bad = receipt("B", "20002");
    bad.lines = {{Bank, "10.00"}, {QString(), "-10.00"}};
    m_f.add(bad);
    m_f.add(receipt("C", "20002"));
    run(true, true);
    EXPECT_EQ(BatchRunFixture::ledger().size(), 2);
    EXPECT_EQ(fileMembers(), (QStringList{"10234", "20002"}));
    EXPECT_EQ(m_f.boxes().prompts().last(), QStringLiteral("Batch posted, but 1 transaction(s) could not be posted"));
}

// The closing message waits for the run report's preview: each message is noted with the
// number of previews shown before it.
TEST_F(DebitOrderRunCase, ClosingMessageComesAfterThePreviewCloses)
{
    m_f.add(receipt("A", "10234"));
    std::vector<std::pair<QString, std::size_t>> seen;
    AppMessageBox.setPresenter([&seen, this](const QString& prompt, int, const QString&) {
        seen.emplace_back(prompt, m_f.capture().shown().size());
        return 1;
    });
    run(true, true, true);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().first, Posted);
    EXPECT_EQ(seen.back().second, 1u);
}

TEST_F(DebitOrderRunCase, CancelledFileChoiceDoesNothing)
{
    m_f.add(receipt("A", "10234"));
    m_f.dialogs().answerFile(QString());
    DebitOrderRun(options(), {QStringLiteral("x"), true, true, nullptr}).Run();
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_TRUE(m_f.capture().shown().empty());
    EXPECT_TRUE(m_f.boxes().shown().empty());
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(lastPost(), QString());
}

TEST_F(DebitOrderRunCase, FileThatCannotBeCreatedIsToldAndNothingElse)
{
    m_f.add(receipt("A", "10234"));
    m_f.dialogs().answerFile(m_dir.filePath(QStringLiteral("no/such/dir/run.asc")));
    DebitOrderRun(options(), {QStringLiteral("x"), true, true, nullptr}).Run();
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].startsWith(QStringLiteral("Cannot create file")));
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_TRUE(m_f.boxes().shown().empty());
    EXPECT_EQ(lastPost(), QString());
}

TEST_F(DebitOrderRunCase, NoTaggedTransactionLeavesAnEmptyFileAndLastPost)
{
    Tx untagged = receipt("A", "10234");
    untagged.post = false;
    m_f.add(untagged);
    run(true, true);
    EXPECT_EQ(m_f.boxes().prompts(), QStringList{"No transactions to post"});
    EXPECT_EQ(contents(), QByteArray());
    EXPECT_EQ(lastPost(), QString());
}

TEST_F(DebitOrderRunCase, WriteFailureIsToldOnceLeavesNoFileAndPostingGoesOn)
{
    for (const char* detail : {"A", "B", "C"})
        m_f.add(receipt(detail, "10234"));
    int asked = 0;
    BankFile::setWriteFault([&asked] { return ++asked == 2 ? QStringLiteral("Disk full") : QString(); });
    run(true, true);
    EXPECT_EQ(asked, 2) << "no line after the failure";
    EXPECT_EQ(warnings(), QStringList{"Disk full"});
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(BatchRunFixture::ledger().size(), 3);
    EXPECT_EQ(m_f.boxes().prompts(), QStringList{Posted});
    EXPECT_EQ(lastPost(), QStringLiteral("2024-06-20"));
}

TEST_F(DebitOrderRunCase, FileOnlyRunWhoseFileFailedDoesNotSayItWasCreated)
{
    m_f.add(receipt("A", "10234"));
    BankFile::setWriteFault([] { return QStringLiteral("Disk full"); });
    run(false, true);
    EXPECT_TRUE(m_f.boxes().shown().empty());
    EXPECT_FALSE(QFile::exists(file()));
}

// A run whose database fails at the second transaction.
class FailingDebitOrderRun : public DebitOrderRun
{
public:
    using DebitOrderRun::DebitOrderRun;

protected:
    void AfterPosting(const clsTransaction& posting, bool saved) override
    {
        if (++m_count == 2)
            throw DaoError(3051, QStringLiteral("The disk is gone"));
        DebitOrderRun::AfterPosting(posting, saved);
    }

private:
    int m_count = 0;
};

TEST_F(DebitOrderRunCase, ErrorMidRunRunsEachClosingStepOnceWithoutSuccessText)
{
    for (const char* detail : {"A", "B", "C"})
        m_f.add(receipt(detail, "10234"));
    m_f.dialogs().answerFile(file());
    FailingDebitOrderRun(options(), {QStringLiteral("x"), true, true, nullptr}).Run();
    EXPECT_EQ(warnings(), QStringList{"The disk is gone"});
    EXPECT_EQ(m_f.dialogs().shown().back().style, StdDialogs::Exclamation);
    EXPECT_EQ(m_f.boxes().prompts(), QStringList{"Batch run stopped after 2 of 3 transactions"});
    EXPECT_TRUE(m_f.capture().shown().empty()) << "the unfinished report is discarded";
    EXPECT_EQ(BatchRunFixture::ledger().size(), 2);
    EXPECT_EQ(fileMembers(), QStringList{"10234"}) << "the line already written stays";
    EXPECT_EQ(lastPost(), QStringLiteral("2024-06-20"));
}

TEST_F(DebitOrderRunCase, DialogOpensWithBothBoxesAndTheTitleAndCancelDoesNothing)
{
    m_f.add(receipt("A", "10234"));
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol-Noord en Omstreke");
    frmPostBatchDO dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Debit order batch run"));
    auto* description = dialog.findChild<QLineEdit*>(QStringLiteral("txtDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->maxLength(), 20);
    EXPECT_EQ(dialog.DebitOrderOptions().description, QStringLiteral("NG Gemeente Varnhol-"));
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("optPost_0"))->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("optPost_1"))->isChecked());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_TRUE(m_f.dialogs().allAnswersUsed()) << "no file asked for";
}

TEST_F(DebitOrderRunCase, DialogRunsWithItsBoxesAndCloses)
{
    m_f.add(receipt("A", "10234"));
    frmPostBatchDO dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.show();
    dialog.findChild<QCheckBox*>(QStringLiteral("optPost_0"))->setChecked(false);
    dialog.findChild<QCheckBox*>(QStringLiteral("optPrint"))->setChecked(false);
    m_f.dialogs().answerFile(file());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_EQ(fileMembers(), QStringList{"10234"});
    EXPECT_TRUE(m_f.capture().shown().empty());
    EXPECT_EQ(m_f.boxes().prompts(), QStringList{"File created"});
}

} // namespace
