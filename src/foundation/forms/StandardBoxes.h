#pragma once

#include <QString>
#include <optional>

// The platform's own message box and input box, for the few places that show them instead of
// AppMessageBox and AppInputBox: the notice that the program must start again, the
// departments' questions, a member's new ward, a member pick without a member, a failed year
// end, the ledger view's read errors, the batch runs' and the bank file's errors, the bank
// file's overwrite question and the new debit-order batch's nominated account. Those boxes
// keep the platform's button captions whatever the program's language, and show the title they
// are given as it is (the product name in most of them), where the program's own box would
// fill in the program's title. Every such box goes through here, so the places are plain to
// see; tests answer them through StdDialogs (ScriptedStdDialogs).
namespace StandardBoxes {

// The button pressed (StdDialogs::Ok, Yes, No, ...).
int Message(const QString& prompt, int style, const QString& title);
// The text typed, or nothing when the user cancelled; maxLength 0 leaves the box unlimited.
std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText,
                             int maxLength = 0);

} // namespace StandardBoxes
