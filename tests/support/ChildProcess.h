#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>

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

} // namespace ChildProcess
