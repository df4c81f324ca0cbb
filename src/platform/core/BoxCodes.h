#pragma once

// The message box's style and answer codes, the classic ones. Plain numbers, so code that
// only builds or reads a box's style needs no window library.
struct BoxCodes
{
    // Which captions a box's buttons carry: the program's own, in the books' language, or the
    // platform's, whatever the language (the few boxes the program shows in the platform's own
    // box, with the title they are given as it stands).
    enum class Captions { Program, Platform };

    // A style is the sum of one of the buttons, one icon and, where wanted, a default button:
    // YesNoQuestion + DefaultButton2 asks with No as the default.
    static constexpr int OkOnly = 0;
    static constexpr int OkCancel = 1;
    static constexpr int AbortRetryIgnore = 2;
    static constexpr int YesNoCancel = 3;
    static constexpr int YesNo = 4;
    static constexpr int RetryCancel = 5;

    static constexpr int Critical = 16;
    static constexpr int Question = 32;
    static constexpr int Exclamation = 48;
    static constexpr int Information = 64;

    static constexpr int DefaultButton2 = 256;
    static constexpr int DefaultButton3 = 512;

    // The usual question: Yes and No with the question mark.
    static constexpr int YesNoQuestion = YesNo + Question;

    // The button pressed.
    static constexpr int Ok = 1;
    static constexpr int Cancel = 2;
    static constexpr int Abort = 3;
    static constexpr int Retry = 4;
    static constexpr int Ignore = 5;
    static constexpr int Yes = 6;
    static constexpr int No = 7;

    // What a box of style answers when it is closed at once, nobody there to ask: Cancel where
    // its buttons offer a way out, else Ok.
    static constexpr int closedAnswer(int style)
    {
        switch (style & 0x0F) {
        case OkCancel:
        case AbortRetryIgnore:
        case YesNoCancel:
        case YesNo:
        case RetryCancel: return Cancel;
        default: return Ok;
        }
    }
};
