// Posts three-line transactions to the database named on the command line, each committed on
// its own, until it is killed. It writes "ready" once the file is open, then the number of
// each posting after its commit, so every number it reports is one it has committed.
#include "ChildProcess.h"

#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"

#include <QDate>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(QString::fromLocal8Bit(argv[1]));
    CurrentUser.setUserName(QStringLiteral("CRASH"));
    ChildProcess::report("ready");
    for (;;) {
        clsTransaction t;
        t.setTDate(QDate(2024, 6, 1));
        t.setTType(QStringLiteral("J"));
        t.setTDetail(QStringLiteral("Kill test"));
        t.Lines().Add(QStringLiteral("002.001"), Currency::fromRaw(1500000));
        t.Lines().Add(QStringLiteral("004.001"), Currency::fromRaw(-1000000));
        t.Lines().Add(QStringLiteral("004.002"), Currency::fromRaw(-500000));
        if (!t.Save().done())
            return 1;
        // Nobody else posts, so the series holds the number this posting drew.
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'"),
                                              dbOpenSnapshot);
        ChildProcess::report(rs->Fields(0).asString().toUtf8());
    }
}
