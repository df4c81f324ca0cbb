#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VarnholPlus"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("VarnholPlus"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
