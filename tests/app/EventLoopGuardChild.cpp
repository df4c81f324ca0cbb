// The program's application object with errors that no window catches: engine errors thrown by
// a button's click and by a timer, and the standard library's errors of the program's own code. It writes each message box shown ("box", the style and
// the prompt), then whether the window is still there with what was typed, and ends normally.
// Given "damaged" after the folder, a second button's click then meets a damaged file, which
// ends the program there.
#include "ScriptedDialogue.h"
#include "app/VarnholApplication.h"
#include "foundation/Globals.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"

#include <stdexcept>

#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

void report(const QString& line)
{
    const QByteArray text = line.toUtf8() + '\n';
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        ::_exit(3);
}

void postClick(QWidget* button)
{
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

} // namespace

#ifdef __SANITIZE_ADDRESS__
// The errors here are thrown through Qt's own frames on purpose, as the guard meets them in the
// program. Qt's frames are not built for exceptions and never free what they held (the posted
// click's event), so what this child leaks is the price of the throw, not a fault to report.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    VarnholApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    const bool damaged = argc == 3 && QByteArray(argv[2]) == "damaged";
    ProgramServices::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    ScriptedDialogue boxes;
    boxes.answerEverythingWith([](const ScriptedDialogue::Shown& box) {
        report(QStringLiteral("box %1 %2").arg(box.style).arg(box.prompt));
        return int(BoxCodes::Ok);
    });

    QDialog window;
    window.setObjectName(QStringLiteral("frmEntry"));
    auto* typed = new QLineEdit(QStringLiteral("Rent, March"), &window);
    auto* save = new QPushButton(QStringLiteral("Save"), &window);
    auto* post = new QPushButton(QStringLiteral("Post"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(typed);
    layout->addWidget(save);
    layout->addWidget(post);
    QObject::connect(save, &QPushButton::clicked, [] {
        throw DaoError(3260, QStringLiteral("Could not update; currently locked."));
    });
    QObject::connect(post, &QPushButton::clicked, [] { throwUnrecognised(QStringLiteral("/books/Varnhol.mdb")); });
    window.show();

    QTimer::singleShot(0, [save] { postClick(save); });
    QTimer::singleShot(20, [] { throw DaoError(3218, QStringLiteral("Could not update; currently locked.")); });
    QTimer::singleShot(40, [] { throw std::overflow_error("amount overflow"); });
    // The password hashing and the lines of a transaction throw the standard library's errors.
    QTimer::singleShot(60, [] { throw std::runtime_error("out of memory while hashing a password"); });
    QTimer::singleShot(80, [] { throw std::out_of_range("TLines: no line under that key"); });
    if (damaged)
        QTimer::singleShot(100, [post] { postClick(post); });
    QTimer::singleShot(150, [&] {
        report(QStringLiteral("window %1 %2").arg(window.isVisible() ? QStringLiteral("shown") : QStringLiteral("gone"),
                                                   typed->text()));
        QCoreApplication::quit();
    });
    return app.exec();
}
