#include "ChildProcess.h"

#include <QProcess>

#include <signal.h>
#include <thread>
#include <unistd.h>

namespace ChildProcess {

void report(const QByteArray& line)
{
    const QByteArray text = line + '\n';
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        ::_exit(3);
}

Run runAndKill(const QString& program, const QStringList& arguments, std::chrono::microseconds delay)
{
    Run run;
    QProcess child;
    child.start(program, arguments);
    if (!child.waitForStarted()) {
        run.errors = child.errorString();
        return run;
    }
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(20000)) {
            child.kill();
            child.waitForFinished();
            run.errors = QString::fromLocal8Bit(child.readAllStandardError());
            return run;
        }
    }
    run.ready = child.readLine().trimmed() == "ready";
    std::this_thread::sleep_for(delay);
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    run.killed = child.exitStatus() == QProcess::CrashExit;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            run.lines << line;
    run.errors = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

} // namespace ChildProcess
