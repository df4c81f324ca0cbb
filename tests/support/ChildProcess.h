#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

class QProcess;

// The two sides of a crash test: a child program that works until it is killed, and the test
// that starts it, kills it (SIGKILL) at a chosen moment and reads what it reported.
namespace ChildProcess {

// In the child: one line to the parent, straight through the pipe so nothing waits in a
// buffer when the kill comes. Ends the child when the pipe is gone.
void report(const QByteArray& line);

struct Run
{
    bool ready = false;      // the child reported "ready" first
    bool killed = false;     // it was still running when the kill came
    QList<QByteArray> lines; // what it reported after "ready"
    QString errors;          // its error output, for failure messages
};

// Starts the program, waits (at most 20 seconds) until it reports "ready", lets it work for
// `delay`, kills it and waits for its end.
Run runAndKill(const QString& program, const QStringList& arguments, std::chrono::microseconds delay);

// A child program the test talks to while it runs, as a second program on the same file: lines
// to its standard input, the lines it reports back. Killed if it still runs when this goes.
class Talk
{
public:
    Talk(const QString& program, const QStringList& arguments);
    ~Talk();
    Talk(const Talk&) = delete;
    Talk& operator=(const Talk&) = delete;

    // The next line it reported, waiting at most `wait`; empty when none came.
    QByteArray line(std::chrono::milliseconds wait = std::chrono::seconds(20));
    void send(const QByteArray& line);
    // Ends its input and waits at most `wait` for its end: its exit code, or -1 when it
    // crashed or had to be killed.
    int finish(std::chrono::milliseconds wait = std::chrono::seconds(60));
    // Kills it at once (SIGKILL), as a program that stops without a word.
    void kill();
    // Its error output so far, for failure messages.
    QString errors();

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace ChildProcess
