/*
 * Asks whether unsaved typing may be thrown away.
 */
#include "foundation/DiscardQuestion.h"

#include "foundation/Globals.h"
#include "platform/widgets/StdDialogs.h"

bool MayDiscardTyping()
{
    // DefaultButton2 makes No the default, and only a Yes press returns true.
    return AppMessageBox.Show(txt("Wat jy ingetik het, is nog nie gestoor nie. Gooi dit weg?|"
                                  "What you typed has not been saved. Discard it?"),
                              StdDialogs::YesNoQuestion + StdDialogs::DefaultButton2, ProgramTitle())
        == StdDialogs::Yes;
}
