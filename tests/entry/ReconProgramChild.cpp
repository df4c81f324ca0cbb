// A second program on the file that reconciles one account:
//
//   recon_program_child <database> <account> <ticks>
//
// It starts the reconciliation. When the account is being reconciled elsewhere it then cleans
// up and tries to complete, as a user who closes the refused window and tries again would,
// writes "refused" and the completion's error, and ends. Otherwise it ticks the first <ticks>
// placeholders of the account, writes "ready" and does what its input says, line by line:
// "complete" (statement "A1", written back as "completed" or "not completed" and the error)
// and "cleanup" ("cleaned"). The end of its input ends it.
#include "ChildProcess.h"
#include "ScriptedDialogue.h"

#include "entry/Reconciliation.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include <QGuiApplication>
#include <QStringList>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return 2;
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(QString::fromLocal8Bit(argv[1]));
    AppLanguage.setLanguage(1);
    // A refused account update is written back, never waited on.
    ScriptedDialogue boxes;
    boxes.answerEverythingWith([](const ScriptedDialogue::Shown& box) {
        ChildProcess::report("box " + box.prompt.toUtf8());
        return int(BoxCodes::Ok);
    });
    const QString accNo = QString::fromLocal8Bit(argv[2]);
    const int ticks = QByteArray(argv[3]).toInt();

    Reconciliation recon(accNo);
    recon.setStatementDate(QDate(2024, 1, 31));
    if (!recon.LoadPrevTrans()) {
        recon.CleanUp();
        const Reconciliation::Outcome outcome = recon.Complete(QStringLiteral("B1"), Currency());
        ChildProcess::report(QByteArray(outcome.completed ? "completed " : "refused ") + outcome.error.toUtf8());
        return 0;
    }
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT DISTINCT Transactions.TNo FROM Transactions INNER JOIN TLines "
                                                         "ON Transactions.TNo = TLines.TNo WHERE TLines.AccNo = ? AND "
                                                         "Transactions.TNo Like 'OLD*' ORDER BY Transactions.TNo"),
                                          {accNo}, dbOpenSnapshot);
    QStringList placeholders;
    for (; !rs->Eof(); rs->MoveNext())
        placeholders << rs->Fields(0).asString();
    rs->Close();
    for (const QString& tno : placeholders.mid(0, ticks))
        MainDatabase->Execute(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE TNo = ?"), {tno}, dbFailOnError);
    ChildProcess::report("ready");

    for (std::string line; std::getline(std::cin, line);) {
        if (line == "complete") {
            const Reconciliation::Outcome outcome = recon.Complete(QStringLiteral("A1"), Currency());
            ChildProcess::report(outcome.completed ? QByteArray("completed") : "not completed " + outcome.error.toUtf8());
        } else if (line == "cleanup") {
            recon.CleanUp();
            ChildProcess::report("cleaned");
        }
    }
    return 0;
}
