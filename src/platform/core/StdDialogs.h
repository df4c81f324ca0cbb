#pragma once

#include "platform/core/BoxCodes.h"

#include <QString>
#include <optional>

class QWidget;

// The platform's standard message box, input box and file dialogs, behind one replaceable
// object so tests can script them. Button and result codes are the classic ones (BoxCodes).
// Needs no Widgets: the windows behind it are QtStdDialogs (platform/widgets), installed by the
// program.
class StdDialogs : public BoxCodes
{
public:
    virtual ~StdDialogs() = default;

    // style = buttons + icon (+ DefaultButton2 or DefaultButton3).
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // Empty optional when the user cancelled. The box takes at most maxLength characters
    // (0: no limit of its own).
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                            int maxLength) = 0;
    // Empty text when the user cancelled. filter uses Qt's "Name (*.ext)" form.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;

    // The object in use: the one a test installed, else the program's windows, else answers
    // as if each dialog were closed at once (no window library linked, nobody to ask).
    static StdDialogs& current();
    // Installs a replacement (not owned); nullptr restores the program's windows.
    static void install(StdDialogs* dialogs);
    // The program's own dialog windows (not owned), set once at start-up by the program (and by
    // the tests of windows); nullptr: none.
    static void setWindows(StdDialogs* windows);
};
