// Runs one batch run, or one debit-order run that posts and writes its bank file, on the
// database named on the command line, for the crash test to kill at random moments. It writes
// "ready" once the file is open and "done" when the run has returned. A "debit-stopped" run
// kills itself once its commit stands, before its bank file is in place.
//
//   batch_run_child <database> batch <yyyy-MM-dd>
//   batch_run_child <database> debit <yyyy-MM-dd> <bank file>
//   batch_run_child <database> debit-stopped <yyyy-MM-dd> <bank file>
#include "batches/BatchRun.h"
#include "batches/DebitOrderRun.h"
#include "foundation/Globals.h"
#include "ScriptedDialogue.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <QApplication>
#include <QDate>

#include <cstdio>
#include <signal.h>
#include <unistd.h>

namespace {

void report(const QByteArray& line)
{
    const QByteArray text = line + '\n';
    // Straight to the pipe: nothing may wait in a buffer when the kill comes.
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        ::_exit(3);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QDate runDate = QDate::fromString(QString::fromLocal8Bit(argv[3]), Qt::ISODate);
    const bool debit = mode.startsWith(QLatin1String("debit"));
    if (!runDate.isValid() || (debit && argc < 5))
        return 2;
    // Names the bank file and agrees to replace it; every other box is answered at once.
    ScriptedDialogue answers;
    if (argc > 4)
        answers.answerFile(QString::fromLocal8Bit(argv[4]));
    answers.answerEverythingWith([](const ScriptedDialogue::Shown& box) {
        return box.captions == BoxCodes::Captions::Platform ? int(BoxCodes::Yes) : int(BoxCodes::Ok);
    });
    if (mode == QLatin1String("debit-stopped"))
        BankFile::setBeforePlacing([] {
            report("committed");
            ::kill(::getpid(), SIGKILL);
        });
    AppLanguage.setLanguage(1);
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol");
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(QString::fromLocal8Bit(argv[1]));
    CurrentUser.setUserName(QStringLiteral("CRASH"));

    BatchRun::Options options;
    options.batchNo = QStringLiteral("1");
    options.batchName = QStringLiteral("Monthly");
    options.runDate = runDate;
    options.print = false;
    report("ready");
    BatchRun::Result result;
    if (debit) {
        DebitOrderRun run(options, {QStringLiteral("NG Gemeente Varnhol"), true, true, nullptr});
        result = run.Run();
    } else {
        BatchRun run(options);
        result = run.Run();
    }
    // What the run said, for the test's failure messages.
    for (const Outcome::Note& note : result.outcome.messages())
        std::fprintf(stderr, "%s\n", note.text.toLocal8Bit().constData());
    report("done");
    return 0;
}
