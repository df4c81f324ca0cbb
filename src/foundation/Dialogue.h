#pragma once

#include "foundation/Outcome.h"
#include "platform/core/BoxCodes.h"

#include <QString>
#include <optional>

class QWidget;

// Everything the program tells and asks the user goes through the one dialogue in use: a note
// in a message box (the button pressed), a text in an input box, a file or folder chosen. The
// program's windows install theirs at start-up (InstallProgramWindows); without it every box
// answers as if closed at once and no file is chosen, so code below the windows needs no window
// library. Tests install a script (tests/support/ScriptedDialogue.h).
class Dialogue
{
public:
    // An input box: the text typed, at most maxLength characters (0: no limit of its own).
    struct Input
    {
        QString prompt;
        QString title;
        QString defaultText;
        int maxLength = 0;
        BoxCodes::Captions captions = BoxCodes::Captions::Program;
    };

    // A file to open or save to, or a folder; filter uses Qt's "Name (*.ext)" form. A save
    // does not ask before a file is written over: each caller asks in its own words.
    enum class FileKind { Open, Save, Folder };
    struct FileChoice
    {
        FileKind kind = FileKind::Open;
        QString caption;
        QString dir;
        QString filter;
        QWidget* parent = nullptr;
    };

    virtual ~Dialogue() = default;

    // The button pressed. A note in the program's box without a title of its own gets the
    // program's title here, so every dialogue shows (and every script records) what the user sees.
    int Show(const Outcome::Note& note);
    // Nothing when the user cancelled.
    virtual std::optional<QString> Ask(const Input& input) = 0;
    // Empty when the user cancelled.
    virtual QString Choose(const FileChoice& choice) = 0;

    // The dialogue in use: the one installed last, else one that answers every box as closed.
    static Dialogue& current();
    // Puts dialogue in use (not owned) and hands back the one it replaces, to be put back
    // with another install; nullptr: nobody to ask.
    static Dialogue* install(Dialogue* dialogue);

protected:
    // The note as the user sees it, its title filled in.
    virtual int ShowNote(const Outcome::Note& note) = 0;
};

// Shows every message of the outcome, in order, through the dialogue in use. True when the
// work was done: a window goes on only then.
bool ShowOutcome(const Outcome& outcome);
