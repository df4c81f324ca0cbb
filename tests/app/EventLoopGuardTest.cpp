// An error of the program's own code that reaches the event loop uncaught is shown and logged,
// and the program goes on with the window as it was; a damaged file met there ends the program.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ChildRun
{
    int exitCode = -1;
    QStringList shown; // what the child wrote: its boxes, then its window if it went on
    QStringList log;
};

// Runs the child program in a folder of its own, with the given arguments after the folder.
ChildRun runChild(const QStringList& arguments)
{
    QTemporaryDir folder;
    QProcess child;
    child.start(QStringLiteral(VP_EVENT_LOOP_GUARD_CHILD), QStringList{folder.path()} + arguments);
    ChildRun run;
    EXPECT_TRUE(child.waitForFinished(60000));
    const QString err = QString::fromUtf8(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
    run.exitCode = child.exitCode();
    run.shown = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QFile log(QDir(folder.path()).filePath(QStringLiteral("Varnhol.log")));
    if (log.open(QIODevice::ReadOnly))
        run.log = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return run;
}

const QStringList UncaughtBoxes{"box 16 Could not update; currently locked.",
                                "box 16 Could not update; currently locked.", "box 16 Overflow",
                                "box 16 out of memory while hashing a password",
                                "box 16 Subscript out of range - TLines: no line under that key"};

TEST(EventLoopGuard, AnUncaughtEngineErrorIsShownAndLoggedAndTheProgramGoesOn)
{
    const ChildRun run = runChild({});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.shown, UncaughtBoxes + QStringList{"window shown Rent, March"});

    const QStringList& lines = run.log;
    ASSERT_EQ(lines.size(), 10) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - Error 3260 in FRMENTRY"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString(22, u' ') + QStringLiteral("Could not update; currently locked."));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" - Error 3218 in "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].contains(QStringLiteral(" - Error 6 in "))) << lines[4].toStdString();
    EXPECT_TRUE(lines[6].contains(QStringLiteral(" - Error 5 in "))) << lines[6].toStdString();
    EXPECT_TRUE(lines[8].contains(QStringLiteral(" - Error 9 in "))) << lines[8].toStdString();
}

// After the same errors, which it goes on from, the program meets a damaged file: that is no
// error to show and go on from. It ends with one box, as every end for a damaged file does,
// logged once under the window whose click met it.
TEST(EventLoopGuard, AnUncaughtDamagedFileEndsTheProgram)
{
    const ChildRun run = runChild({QStringLiteral("damaged")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.shown,
              UncaughtBoxes + QStringList{"box 16 Error 3343 - Unrecognized database format '/books/Varnhol.mdb'."});

    ASSERT_EQ(run.log.size(), 12) << run.log.join(u'\n').toStdString();
    EXPECT_TRUE(run.log[10].endsWith(QStringLiteral(" - Error 3343 in FRMENTRY"))) << run.log[10].toStdString();
    EXPECT_EQ(run.log[11], QString(22, u' ') + QStringLiteral("Unrecognized database format '/books/Varnhol.mdb'."));
}

} // namespace
