#pragma once

#include "foundation/Outcome.h"

#include <QString>

class QWidget;

// What a service asks the user while it runs, through the window that runs it: a box at the
// point the run reaches it (a notice, or a question and the button pressed) and a file to save
// to. The service shows nothing itself; the window supplies this (OutcomeBoxes::Dialogue in
// foundation/forms for the program's own boxes).
class RunDialogue
{
public:
    // The question before a file is written over; %1 is the file.
    static constexpr const char* ReplaceFile =
        "%1 bestaan reeds.\nWil jy dit vervang?|%1 already exists.\nDo you want to replace it?";

    virtual ~RunDialogue() = default;
    // The button pressed.
    virtual int Show(const Outcome::Note& note) = 0;
    // Empty when the user cancelled. filter uses Qt's "Name (*.ext)" form.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
};
