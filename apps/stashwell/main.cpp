/*
 * Starts a Qt application with one empty 640 by 420 window titled Stashwell and runs its event
 * loop until it closes.
 */
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stashwell"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Stashwell"));
    w.resize(640, 420);
    w.show();
    return app.exec();
}
