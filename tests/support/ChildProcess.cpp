/*
 * Runs crash tests across a process boundary: the child writes progress lines with report(), and
 * the parent either kills it after a delay with runAndKill() or talks to it through a Talk over
 * its standard input and output. Both kill with SIGKILL on the process id and then wait for the
 * process to end before reading what it wrote.
 */
#include "ChildProcess.h"

#include <QProcess>

#include <signal.h>
#include <thread>
#include <unistd.h>

namespace ChildProcess {

void report(const QByteArray& line)
{
    // The text and its newline go out in one write() call, past stdio buffering; a short or failed
    // write ends the child with code 3 through _exit, which skips exit handlers.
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
    // Each wait for more output gets up to 20 seconds; if none comes, the child is killed, its
    // stderr becomes the error and ready stays false.
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(20000)) {
            child.kill();
            child.waitForFinished();
            run.errors = QString::fromLocal8Bit(child.readAllStandardError());
            return run;
        }
    }
    // Only the first line is checked for "ready"; the lines after it are read once the child is
    // dead.
    run.ready = child.readLine().trimmed() == "ready";
    std::this_thread::sleep_for(delay);
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    // SIGKILL shows as CrashExit; a child that exited on its own before the kill gives NormalExit,
    // and killed stays false.
    run.killed = child.exitStatus() == QProcess::CrashExit;
    // Empty pieces from split, such as the one after the final newline, are dropped.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            run.lines << line;
    run.errors = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

Talk::Talk(const QString& program, const QStringList& arguments) : m_process(std::make_unique<QProcess>())
{
    m_process->start(program, arguments);
    m_process->waitForStarted();
}

Talk::~Talk()
{
    kill();
}

QByteArray Talk::line(std::chrono::milliseconds wait)
{
    // The deadline is fixed once, so repeated reads that bring no full line still share the one
    // wait.
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!m_process->canReadLine()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // On timeout a line that arrived in the last read is still returned; otherwise the result
        // is an empty array.
        if (left.count() <= 0 || !m_process->waitForReadyRead(int(left.count())))
            return m_process->canReadLine() ? m_process->readLine().trimmed() : QByteArray();
    }
    return m_process->readLine().trimmed();
}

void Talk::send(const QByteArray& line)
{
    m_process->write(line + '\n');
    m_process->waitForBytesWritten();
}

int Talk::finish(std::chrono::milliseconds wait)
{
    // Closing stdin gives the child end-of-file, so a child reading commands can stop on its own.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(int(wait.count()))) {
        kill();
        return -1;
    }
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

void Talk::kill()
{
    // A finished process is left alone, so finish() followed by the destructor kills at most once.
    if (m_process->state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process->processId()), SIGKILL);
    m_process->waitForFinished();
}

QString Talk::errors()
{
    return QString::fromLocal8Bit(m_process->readAllStandardError());
}

} // namespace ChildProcess
