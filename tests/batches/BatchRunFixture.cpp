/*
 * Sets up a test database holding batch "1" and four accounts, writes batch transactions straight
 * into BatchTransactions and BatchTLines, starts batch runs and records what they show. It also
 * reads back the ledger, the serial numbers and the batch tables as pipe-joined rows for
 * comparison. A test adds transactions with add(), builds a run directly or through
 * unprintedRun(), passes it to run(), then inspects boxes(), reports() and the query helpers.
 * run() checks that the only boxes appearing during Run() are the bank file choice and its replace
 * prompt. It then hands the result to BatchRunShown, whose report callback appends to m_reports.
 */
#include "BatchRunFixture.h"

#include "TemplateDatabase.h"

#include "batches/DebitOrderRun.h"
#include "batches/ui/BatchRunShown.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/format/Currency.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// The account numbers the constructor registers; tests build transaction lines and expected report
// rows from them.
const QString BatchRunFixture::Bank = QStringLiteral("008.001");
const QString BatchRunFixture::Offering = QStringLiteral("008.002");
const QString BatchRunFixture::Donations = QStringLiteral("008.003");
const QString BatchRunFixture::Salaries = QStringLiteral("008.004");

BatchRunFixture::BatchRunFixture()
{
    // Sets the global title; the report test expects to find it among the page header texts.
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol");
    // Every run the tests start names batch "1", and the LastPost checks expect exactly one
    // Batches row.
    exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('1', 'Monthly')"));
    // Registers the four accounts so that postings resolve their names, such as "Salaries", in the
    // report rows.
    TestBooks()
        .addAccount({.accNo = Bank, .name = "Bank"})
        .addAccount({.accNo = Offering, .name = "Offering"})
        .addAccount({.accNo = Donations, .name = "Donations"})
        .addAccount({.accNo = Salaries, .name = "Salaries"});
}

std::unique_ptr<BatchRun> BatchRunFixture::unprintedRun(bool debitOrder, const QString& bankFile)
{
    BatchRun::Options o;
    o.batchNo = QStringLiteral("1");
    o.batchName = QStringLiteral("Monthly");
    o.runDate = QDate(2024, 6, 20);
    // With print off, the run still posts, but no report reaches m_reports.
    o.print = false;
    if (!debitOrder)
        return std::make_unique<BatchRun>(o);
    // A debit-order run asks for its bank file before it starts, so the answer is queued here and
    // the run needs no user input.
    boxes().answerFile(bankFile);
    return std::make_unique<DebitOrderRun>(o, DebitOrderRun::DebitOrderOptions{QStringLiteral("NG Gemeente Varnhol"), true,
                                                                               true, nullptr});
}

Outcome BatchRunFixture::run(BatchRun& run)
{
    // Counts the boxes already shown, so that the check below looks only at the ones this Run()
    // produced and not at those from earlier runs in the same test.
    const std::size_t before = boxes().shown().size();
    BatchRun::Result result = run.Run();
    // The run itself shows nothing: what the tests see in the boxes is what it handed back. Only
    // before it begins may a debit-order run ask for its bank file, and whether to replace the
    // file chosen.
    const std::vector<ScriptedDialogue::Shown>& shown = boxes().shown();
    // Every new box must be the file choice or a replace prompt; a stray box fails the test, but
    // the loop goes on so that each stray box is reported.
    for (std::size_t i = before; i < shown.size(); ++i) {
        const ScriptedDialogue::Shown& box = shown[i];
        const bool fileChoice = box.kind == QLatin1String("save") && box.prompt == QLatin1String("Bank filename");
        // The check i > before keeps shown[i - 1] inside this run, so a replace prompt counts only
        // when the previous box of this run was a save dialogue.
        const bool replace = i > before && shown[i - 1].kind == QLatin1String("save")
                             && box.kind == QLatin1String("msgbox") && box.captions == BoxCodes::Captions::Platform
                             && box.style == BoxCodes::YesNo + BoxCodes::Exclamation
                             && box.prompt.endsWith(QLatin1String(" already exists.\nDo you want to replace it?"));
        EXPECT_TRUE(fileChoice || replace) << "a box shown by the run itself: " << box.kind.toStdString() << ": "
                                           << box.prompt.toStdString();
    }
    // Copied first because result is moved into Show on the next line.
    const Outcome outcome = result.outcome;
    // Show puts the messages in the scripted boxes and passes the report to the lambda, so
    // m_reports fills in display order.
    BatchRunShown::Show(std::move(result), [this](PrintedReport printed) { m_reports.push_back(std::move(printed)); });
    return outcome;
}

// Keeps only boxes of kind "msgbox", which leaves out file choices, in the order shown.
std::vector<ScriptedDialogue::Shown> BatchRunFixture::boxesIn(BoxCodes::Captions captions)
{
    std::vector<ScriptedDialogue::Shown> out;
    for (const ScriptedDialogue::Shown& box : boxes().shown())
        if (box.kind == QLatin1String("msgbox") && box.captions == captions)
            out.push_back(box);
    return out;
}

QStringList BatchRunFixture::textsIn(BoxCodes::Captions captions)
{
    QStringList out;
    for (const ScriptedDialogue::Shown& box : boxesIn(captions))
        out << box.prompt;
    return out;
}

// For example, with lines = 3 the file must be exactly 621 bytes; line i spans bytes 207*i to
// 207*i+206, must end "01\r\n", and must hold the date as yyyyMMdd (such as "20240620") in its 8
// bytes from offset 187. With lines = 0 only an empty file passes.
bool BatchRunFixture::WholeBankFileOf(const QByteArray& file, const QDate& date, int lines)
{
    if (file.size() != 207 * lines)
        return false;
    const QByteArray stamp = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    for (int i = 0; i < lines; ++i) {
        const QByteArray line = file.mid(207 * i, 207);
        if (!line.endsWith("01\r\n") || line.mid(187, 8) != stamp)
            return false;
    }
    return true;
}

QString BatchRunFixture::add(const Tx& tx, const QString& batchNo)
{
    // The pre-increment makes the first transaction "1"; the counter belongs to the fixture, so
    // numbers keep rising across batches.
    const QString tNo = QString::number(++m_next);
    exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, Notes, LidNr, Wyk) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {tx.post, batchNo, tNo, QString::fromLatin1(tx.tType), tx.docNo, QString::fromLatin1(tx.detail), tx.notes,
          QString::fromLatin1(tx.lidNr), QString::fromLatin1(tx.wyk)});
    // TSeq starts at 0 and follows the order of tx.lines, which is why ledgerLines rows read
    // "1|0|…", "1|1|…".
    int seq = 0;
    for (const auto& [accNo, amount] : tx.lines)
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
             {tNo, seq++, accNo, QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount)))});
    return tNo;
}

void BatchRunFixture::typeDateAndEnter(QWidget& dialog, const QString& date)
{
    // A failed ASSERT here returns only from this helper, so callers must check HasFatalFailure
    // themselves.
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("dateText"));
    ASSERT_NE(text, nullptr);
    text->setFocus();
    // Selecting all first makes the typed date replace the current text instead of being added to
    // it.
    text->selectAll();
    QTest::keyClicks(text, date);
    QTest::keyClick(text, Qt::Key_Return);
}

QStringList BatchRunFixture::rows(const QString& sql, const QVariantList& parameters)
{
    return TemplateDatabase::rows(sql, parameters);
}

void BatchRunFixture::exec(const QString& sql, const QVariantList& parameters)
{
    MainDatabase->Execute(sql, parameters, dbFailOnError);
}

QString BatchRunFixture::series()
{
    QStringList out;
    // A key with no row yields an empty value after "=", because QStringList::value(0) on an empty
    // list returns an empty string.
    for (const char* key : {"BCHEQUE", "BRECEIPT", "BJOURNAL", "BDEPOSIT"})
        out << QString::fromLatin1(key) + u'='
                   + rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = ?"), {QString::fromLatin1(key)})
                         .value(0);
    return out.join(u' ');
}

QStringList BatchRunFixture::ledger()
{
    // Val(TNo) sorts numerically, so "10" comes after "9"; Format$ makes each date yyyy-mm-dd, to
    // match the expected strings.
    return rows(QStringLiteral("SELECT TType, DocNo, TDetail, Notes, Wyk, Format$(TDate, 'yyyy-mm-dd') FROM Transactions "
                               "ORDER BY Val(TNo)"));
}

QStringList BatchRunFixture::ledgerLines()
{
    return rows(QStringLiteral("SELECT TNo, TSeq, AccNo, Format$(Amount, '0.00') FROM TLines ORDER BY Val(TNo), TSeq"));
}

QStringList BatchRunFixture::batchTables()
{
    // Batches is read without LastPost, which a run sets, so a before/after comparison sees only
    // the batch content.
    return rows(QStringLiteral("SELECT * FROM BatchTransactions ORDER BY TNo"))
           + rows(QStringLiteral("SELECT * FROM BatchTLines ORDER BY TNo, TSeq"))
           + rows(QStringLiteral("SELECT BatchNo, BatchName FROM Batches ORDER BY BatchNo"));
}
