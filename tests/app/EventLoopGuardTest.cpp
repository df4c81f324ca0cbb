// An error of the program's own code that reaches the event loop uncaught is shown and logged,
// and the program goes on with the window as it was.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(EventLoopGuard, AnUncaughtEngineErrorIsShownAndLoggedAndTheProgramGoesOn)
{
    QTemporaryDir folder;
    QProcess child;
    child.start(QStringLiteral(VP_EVENT_LOOP_GUARD_CHILD), {folder.path()});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString err = QString::fromUtf8(child.readAllStandardError());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
    ASSERT_EQ(child.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"box 16 Could not update; currently locked.", "box 16 Could not update; currently locked.",
                           "box 16 Overflow", "box 16 out of memory while hashing a password",
                           "box 16 Subscript out of range - TLines: no line under that key", "window shown Rent, March"}));

    QFile log(QDir(folder.path()).filePath(QStringLiteral("Varnhol.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - Error 3260 in FRMENTRY"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString(22, u' ') + QStringLiteral("Could not update; currently locked."));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" - Error 3218 in "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].contains(QStringLiteral(" - Error 6 in "))) << lines[4].toStdString();
    EXPECT_TRUE(lines[6].contains(QStringLiteral(" - Error 5 in "))) << lines[6].toStdString();
    EXPECT_TRUE(lines[8].contains(QStringLiteral(" - Error 9 in "))) << lines[8].toStdString();
}

} // namespace
