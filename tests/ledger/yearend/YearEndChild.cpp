// Runs the year-end close of the database named on the command line as the dialog does: the
// exclusive reopen with the copy, then the close. It writes "ready" once the file is open and
// "closed" after the close has committed, then waits to be killed; the crash test kills it at
// random moments.
#include "ChildProcess.h"

#include "foundation/Globals.h"
#include "ledger/yearend/YearEndClose.h"
#include "platform/db/Dao.h"

#include <QCoreApplication>
#include <QDate>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(path);
    AppLanguage.setLanguage(1);
    ChildProcess::report("ready");
    const QDate yearEnd = QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate);
    YearEndClose::ReopenExclusively(path, yearEnd);
    if (!YearEndClose::Close(yearEnd))
        return 4;
    ChildProcess::report("closed");
    for (;;)
        ::pause();
}
