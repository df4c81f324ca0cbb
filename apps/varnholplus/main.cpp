#include "app/AMenu.h"
#include "app/VarnholApplication.h"
#include "foundation/Globals.h"
#include "foundation/login/ImageList.h"

int main(int argc, char** argv)
{
    VarnholApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VarnholPlus"));
    QApplication::setWindowIcon(ImageList::ProgramIcon());
    AMenu menu;
    // The start-up ends the program itself when it cannot go on.
    menu.Load();
    menu.show();
    return app.exec();
}
