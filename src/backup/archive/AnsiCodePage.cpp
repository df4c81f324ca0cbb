/*
 * Converts text between UTF-8 and single-byte code page 1252. Bytes below 0x80 and from 0xA0 to
 * 0xFF equal their code points. The 32 bytes in between go through the Cp1252High table, in both
 * directions. fromUtf8 decodes one character at a time with nextUtf8 and gives up on the first one
 * it cannot place. toUtf8 never fails, because every byte yields some code point.
 */
#include "backup/archive/AnsiCodePage.h"

#include <cstdint>

namespace {

// Code points of the bytes 0x80..0x9F; 0 where the code page defines nothing.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Three bytes at most suffice: the inputs are a byte value or a table entry, all below 0x10000.
// For example, 0xE9 gives C3 A9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at i; nothing for malformed or overlong input.
std::optional<char32_t> nextUtf8(const std::string& s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    // The last continuation byte sits at i + extra, so it must be inside the string; a sequence
    // cut off at the end is refused.
    if (i + extra >= s.size())
        return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values past U+10FFFF and surrogates. For example, C0 80 decodes to
    // 0, which is below the two-byte minimum 0x80.
    static constexpr char32_t SequenceMinimum[4] = {0, 0x80, 0x800, 0x10000};
    if (c < SequenceMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    i += extra + 1;
    return c;
}

} // namespace

std::optional<std::string> AnsiCodePage::fromUtf8(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = nextUtf8(utf8, i);
        if (!c)
            return std::nullopt;
        // A character such as U+00E9 becomes the single byte 0xE9. U+0080 to U+009F fall through
        // to the table, which holds none of them, so they are refused.
        if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF)) {
            out += static_cast<char>(*c);
            continue;
        }
        bool found = false;
        // A linear search over the 32 entries. The zero entries can never match here, because zero
        // was already taken as a plain byte above.
        for (int k = 0; k < 32 && !found; ++k) {
            if (Cp1252High[k] == *c) {
                out += static_cast<char>(0x80 + k);
                found = true;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return out;
}

std::string AnsiCodePage::toUtf8(const std::string& ansi)
{
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (const char ch : ansi) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && Cp1252High[b - 0x80] != 0)
            appendUtf8(out, Cp1252High[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}
