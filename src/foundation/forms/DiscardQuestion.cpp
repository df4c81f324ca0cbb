/*
 * Asks through the program's message box whether unsaved typing may be thrown away, and returns
 * true only when the user answers Yes.
 */
#include "foundation/forms/DiscardQuestion.h"

#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"

bool MayDiscardTyping()
{
    return AppMessageBox.Show(txt("Wat jy ingetik het, is nog nie gestoor nie. Gooi dit weg?|"
                                  "What you typed has not been saved. Discard it?"),
                              BoxCodes::YesNoQuestion + BoxCodes::DefaultButton2, ProgramTitle())
        == BoxCodes::Yes;
}
