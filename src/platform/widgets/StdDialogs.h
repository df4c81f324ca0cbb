#pragma once

#include <QString>
#include <optional>

class QWidget;

// The platform's standard message box, input box and file dialogs, behind one replaceable
// object so tests can script them. Button and result codes are the classic ones.
class StdDialogs
{
public:
    enum Buttons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
    enum Icons { Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
    enum Result { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    virtual ~StdDialogs() = default;

    // style = buttons + icon (+ 256/512 for the second/third button as default).
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // Empty optional when the user cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // Empty text when the user cancelled. filter uses Qt's "Name (*.ext)" form.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;

    // The object in use: the real dialogs unless a test installed others.
    static StdDialogs& current();
    // Installs a replacement (not owned); nullptr restores the real dialogs.
    static void install(StdDialogs* dialogs);
};
