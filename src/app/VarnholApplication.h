#pragma once

#include <QApplication>

#include <functional>

// The program's application object. An engine error that no window caught on its way back to
// the event loop (a file held by another program past the lock wait, say), or any other
// exception of the program's own code, is shown and logged here instead of ending the program:
// the window it came from stays open with what was typed.
// Only an error that makes the database unusable ends the program, through modCommon::FatalError.
class VarnholApplication : public QApplication
{
    Q_OBJECT

public:
    VarnholApplication(int& argc, char** argv);
    ~VarnholApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
    // Delivers an event to receiver (deliver) as the program's event loop does: what nobody
    // caught on the way is handled as said above. Tests run a window's step through it.
    static bool Guarded(QObject* receiver, const std::function<bool()>& deliver);

private:
    static void showUncaught(QObject* receiver, int number, const QString& description);
};
