// A reconciliation run over and over on the database named on the command line until the
// process is killed; the crash tests kill it at random moments. It writes "ready" once the
// file is open.
//
//   recon_child placeholders <database>  copies the bank's previous-year items in, ticks them
//                                        and cleans up, again and again;
//   recon_child complete <database> <folder>
//                                        completes one reconciliation after another, statement
//                                        "S<k>" dated k days after 31 January 2024, each with
//                                        its report saved in the folder; it writes k after
//                                        each completion.
#include "ChildProcess.h"

#include "entry/ReconReport.h"
#include "entry/ReconReportFile.h"
#include "entry/Reconciliation.h"
#include "foundation/Globals.h"
#include "ledger/clsAccount.h"
#include "platform/db/Dao.h"
#include "platform/report/ReportFile.h"
#include "platform/report/VSPrinter.h"

#include <QGuiApplication>

namespace {

const QString Bank = QStringLiteral("005.012");

int placeholders()
{
    for (;;) {
        Reconciliation recon(Bank);
        recon.LoadPrevTrans();
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT TNo FROM Transactions WHERE TNo Like 'OLD*'"),
                                              dbOpenSnapshot);
        QStringList numbers;
        for (; !rs->Eof(); rs->MoveNext())
            numbers << rs->Fields(0).asString();
        rs->Close();
        for (const QString& tno : numbers)
            MainDatabase->Execute(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE TNo = ?"), {tno}, dbFailOnError);
        recon.CleanUp();
    }
}

int complete(const QString& folder)
{
    for (;;) {
        clsAccount account;
        account.TFetch(QVariant(Bank));
        const int k = account.LastStatementNo().mid(1).toInt() + 1;
        const QDate date = QDate(2024, 1, 31).addDays(k);
        Reconciliation recon(Bank);
        recon.setStatementDate(date);
        recon.LoadPrevTrans();
        VSPrinter vp;
        ReconReport::Draw(vp, {Bank, date, Currency(), Currency::fromWhole(k), recon.CurrentBalance(), date});
        ReconReportFile file(folder, ReconReport::FileName(date, Bank));
        if (!file.Prepare(ReportFile::toBytes(vp.Document())))
            return 4;
        if (!recon.Complete(QStringLiteral("S%1").arg(k), Currency::fromWhole(k), [&file] { file.Record(); }).completed)
            return 5;
        if (!file.PutInPlace())
            return 6;
        recon.CleanUp();
        ChildProcess::report(QByteArray::number(k));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QByteArray mode(argv[1]);
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(QString::fromLocal8Bit(argv[2]));
    AppLanguage.setLanguage(1);
    ChildProcess::report("ready");
    if (mode == "placeholders")
        return placeholders();
    if (mode == "complete" && argc == 4)
        return complete(QString::fromLocal8Bit(argv[3]));
    return 2;
}
