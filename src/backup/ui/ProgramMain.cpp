#include "backup/ui/ProgramMain.h"

#include "backup/archive/Lzrw1KH.h"

#include "backup/ui/TMainForm.h"
#include "backup/ui/TSplashForm.h"

#include <QApplication>

TMainForm* StartProgram()
{
    // The splash frees itself when it closes.
    auto* splash = new TSplashForm;
    splash->show();
    splash->repaint();
    QApplication::setApplicationName(QStringLiteral("Stashwell"));

    auto* mainForm = new TMainForm;
    mainForm->setAttribute(Qt::WA_DeleteOnClose);
    mainForm->show();
    // Stays-on-top needs a window manager to honour it; raising covers the case without one.
    splash->raise();
    // Refused the first time: this starts the splash's countdown.
    splash->close();
    return mainForm;
}

int ProgramMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    Lzrw1KHInit();
    TMainForm* mainForm = StartProgram();
    // The program ends with its main window, even while the splash is still counting down.
    QObject::connect(mainForm, &QObject::destroyed, &app, &QCoreApplication::quit);
    const int code = app.exec();
    Lzrw1KHDone();
    return code;
}
