#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Seams to the world outside the program: ending at once, the clock and the program folder.
// The program sets nothing; tests replace them.
namespace ProgramServices {

// Ends the program at once, without the close question. Never returns to the caller in the
// real program; tests install a handler that throws ProgramEnded instead.
[[noreturn]] void endProgram(int exitCode = 0);
void setEndProgramHandler(std::function<void(int)> handler); // empty restores the default

// The computer's clock.
QDateTime now();
void setClock(std::function<QDateTime()> clock); // empty restores the real clock

// The folder of the executable, unless a test set another.
QString programFolder();
void setProgramFolder(const QString& folder); // empty restores the default

} // namespace ProgramServices

// Thrown by the test handler of endProgram so tests can expect the program's end.
struct ProgramEnded
{
    int exitCode = 0;
};
