/*
 * Asks yes-or-no questions and returns true only when the user presses Yes. Ask and MayReplace use
 * the program's message box, while AskInStandardBox goes through the current Dialogue with the
 * platform's captions.
 */
#include "foundation/SureQuestion.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"

#include <QDir>

namespace SureQuestion {

bool Ask(const char* question)
{
    return AppMessageBox.Show(txt(question), BoxCodes::YesNoQuestion, ProgramTitle()) == BoxCodes::Yes;
}

bool AskInStandardBox(const char* question, const char* title)
{
    // The title passes through txt like the question.
    return Dialogue::current().Show({txt(question), BoxCodes::YesNoQuestion, txt(title), BoxCodes::Captions::Platform}) == BoxCodes::Yes;
}

bool MayReplace(const QString& file)
{
    // Adding DefaultButton2 makes No the default button, so pressing Enter keeps the file.
    return AppMessageBox.Show(txt(ReplaceFile).arg(QDir::toNativeSeparators(file)),
                              BoxCodes::YesNoQuestion + BoxCodes::DefaultButton2, ProgramTitle())
        == BoxCodes::Yes;
}

} // namespace SureQuestion
