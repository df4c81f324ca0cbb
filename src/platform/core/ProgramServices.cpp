/*
 * Keeps each of the three hooks in a function-local static, so it exists on first use whatever the
 * order of start-up. Each getter uses its hook only while the hook is set and otherwise falls back
 * to the real behaviour.
 */
#include "platform/core/ProgramServices.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {
std::function<void(int)>& endHandler()
{
    static std::function<void(int)> h;
    return h;
}
std::function<QDateTime()>& clockFn()
{
    static std::function<QDateTime()> c;
    return c;
}
QString& folderOverride()
{
    static QString f;
    return f;
}
} // namespace

namespace ProgramServices {

void endProgram(int exitCode)
{
    if (endHandler())
        endHandler()(exitCode);
    // A handler that returns, or none: the program still ends here.
    std::exit(exitCode);
}

void setEndProgramHandler(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

QDateTime now()
{
    // A clock installed by a test answers instead of the system time, so times can be fixed.
    return clockFn() ? clockFn()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock)
{
    clockFn() = std::move(clock);
}

QString programFolder()
{
    // A folder set by a test wins; without an application object there is no executable path, so
    // "." (the working directory) is given.
    if (!folderOverride().isEmpty())
        return folderOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QStringLiteral(".");
}

void setProgramFolder(const QString& folder)
{
    folderOverride() = folder;
}

} // namespace ProgramServices
