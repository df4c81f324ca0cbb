#pragma once

class QString;

// The question before a step that cannot be undone: Yes and No with the question mark, Yes
// the default. Each place keeps its own wording of it. True only when the user answers Yes.
namespace SureQuestion {

// The wordings the places ask it in.
inline constexpr const char* AreYouSure = "Is jy seker?|Are you sure?";
inline constexpr const char* AreYouSureUnmarked = "Is jy seker|Are you sure";
inline constexpr const char* AreYouSurePolite = "Is u seker?|Are you sure?";

// Before a file is written over; %1 is the file.
inline constexpr const char* ReplaceFile =
    "%1 bestaan reeds.\nWil jy dit vervang?|%1 already exists.\nDo you want to replace it?";

// In the program's message box, with the program's title.
bool Ask(const char* question = AreYouSure);
// In the platform's own box (its captions whatever the language), with a title of its own.
bool AskInStandardBox(const char* question, const char* title);
// Whether the file may be written over, asked in the program's message box with No the
// default; the file is named in the platform's own notation.
bool MayReplace(const QString& file);

} // namespace SureQuestion
