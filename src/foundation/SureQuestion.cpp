#include "foundation/SureQuestion.h"

#include "foundation/Globals.h"
#include "foundation/StandardBoxes.h"
#include "platform/widgets/StdDialogs.h"

#include <QDir>

namespace SureQuestion {

bool Ask(const char* question)
{
    return AppMessageBox.Show(txt(question), StdDialogs::YesNoQuestion, ProgramTitle()) == StdDialogs::Yes;
}

bool AskInStandardBox(const char* question, const char* title)
{
    return StandardBoxes::Message(txt(question), StdDialogs::YesNoQuestion, txt(title)) == StdDialogs::Yes;
}

bool MayReplace(const QString& file)
{
    return AppMessageBox.Show(txt(ReplaceFile).arg(QDir::toNativeSeparators(file)),
                              StdDialogs::YesNoQuestion + StdDialogs::DefaultButton2, ProgramTitle())
        == StdDialogs::Yes;
}

} // namespace SureQuestion
