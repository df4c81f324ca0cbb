#pragma once

#include <QApplication>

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

private:
    static void showUncaught(QObject* receiver, int number, const QString& description);
};
