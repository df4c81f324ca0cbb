#pragma once

// The question before a step that cannot be undone: Yes and No with the question mark, Yes
// the default. Each place keeps its own wording of it. True only when the user answers Yes.
namespace SureQuestion {

inline constexpr const char* AreYouSure = "Is jy seker?|Are you sure?";

// In the program's message box, with the program's title.
bool Ask(const char* question = AreYouSure);
// In the platform's own box (see StandardBoxes.h), with a title of its own.
bool AskInStandardBox(const char* question, const char* title);

} // namespace SureQuestion
