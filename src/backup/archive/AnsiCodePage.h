#pragma once

#include <optional>
#include <string>

// Texts in archives (titles, entry names, the file-ID list) are bytes of the Windows ANSI code
// page 1252; the program works in UTF-8.
class AnsiCodePage
{
public:
    // Nothing when the text is not valid UTF-8 or holds a character the code page lacks.
    static std::optional<std::string> fromUtf8(const std::string& utf8);
    // Bytes the code page leaves undefined come back as the C1 control of the same value.
    static std::string toUtf8(const std::string& ansi);
};
