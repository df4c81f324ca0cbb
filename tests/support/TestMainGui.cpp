#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Shared main of the GUI test binaries: an offscreen QApplication unless a platform was chosen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows store their places in the settings file; a test never writes the user's own.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
