#pragma once

#include <QString>

class QWidget;

// The backup tool's standard message dialog and system beep, behind one replaceable object so
// tests can script the answers. The tool has its own, small set of kinds and buttons.
class ToolMessageBox
{
public:
    enum class Kind { Information, Confirmation, Error };
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Ok, Cancel };

    virtual ~ToolMessageBox() = default;

    // Shows text (line breaks as "\n\r" or "\n") and waits for the answer.
    virtual Answer show(QWidget* parent, const QString& text, Kind kind, Buttons buttons) = 0;
    virtual void beep() = 0;

    // The object in use: the real dialog unless a test installed another.
    static ToolMessageBox& current();
    // Installs a replacement (not owned); nullptr restores the real dialog.
    static void install(ToolMessageBox* box);
};
