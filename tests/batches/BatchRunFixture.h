#pragma once

#include "BatchFixture.h"
#include "PreviewWatcher.h"
#include "ScriptedDialogue.h"

#include "batches/BatchRun.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

// Batch "1" ("Monthly") and a few accounts; batch transactions are written straight into the
// tables; the reports of the runs it starts are kept, and every preview a window shows is
// seen and closed.
class BatchRunFixture
{
public:
    using Lines = std::vector<std::pair<QString, const char*>>;
    struct Tx
    {
        bool post = true;
        const char* tType = "R";
        QVariant docNo; // Null stays Null
        const char* detail = "";
        QVariant notes;
        const char* wyk = "";
        Lines lines;
        const char* lidNr = "";
    };

    static const QString Bank;      // 008.001 "Bank"
    static const QString Offering;  // 008.002 "Offering"
    static const QString Donations; // 008.003 "Donations"
    static const QString Salaries;  // 008.004 "Salaries"

    BatchRunFixture();

    // Stores the transaction in the batch under the next batch number and returns that number.
    QString add(const Tx& tx, const QString& batchNo = QStringLiteral("1"));
    static QStringList rows(const QString& sql, const QVariantList& parameters = {});
    static void exec(const QString& sql, const QVariantList& parameters = {});
    // "BCHEQUE=n BRECEIPT=n BJOURNAL=n BDEPOSIT=n".
    static QString series();
    // The stored ledger: "TType|DocNo|TDetail|Notes|Wyk|TDate" in posting order.
    static QStringList ledger();
    // Every ledger line: "TNo|TSeq|AccNo|Amount".
    static QStringList ledgerLines();
    // Everything the batch tables hold.
    static QStringList batchTables();
    // Whether the bank file holds the whole run of the date: `lines` lines of 205 characters
    // and CR LF, each carrying the date and ending in "01".
    static bool WholeBankFileOf(const QByteArray& file, const QDate& date, int lines);
    // Types the date into the run dialog's date field and presses Enter there.
    static void typeDateAndEnter(QWidget& dialog, const QString& date);

    // The run of batch "1" on 20 June 2024 without its report: an ordinary run, or a debit-order
    // run that posts and writes its bank file to bankFile (the file choice is answered).
    std::unique_ptr<BatchRun> unprintedRun(bool debitOrder, const QString& bankFile);

    // Runs it and shows what it came to as its window does: the messages in the program's boxes
    // and the report, in its place among them, to reports(). Returns the run's outcome.
    Outcome run(BatchRun& run);
    Outcome run(BatchRun&& run) { return this->run(run); }
    const std::vector<PrintedReport>& reports() const { return m_reports; }

    // Every box and file choice, in the order shown.
    ScriptedDialogue& boxes() { return m_batch.dialogs(); }
    // The message boxes in the program's own captions, or in the platform's, in the order shown.
    std::vector<ScriptedDialogue::Shown> boxesIn(BoxCodes::Captions captions);
    QStringList textsIn(BoxCodes::Captions captions);
    const PreviewWatcher& previews() const { return m_previews; }

private:
    BatchFixture m_batch;
    PreviewWatcher m_previews;
    std::vector<PrintedReport> m_reports;
    int m_next = 0;
};
