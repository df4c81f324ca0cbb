/*
 * Maps text onto the Windows-1252 code page, with ByteOf as the base: it gives a character's byte,
 * or 0 for control characters and for characters the page lacks. Fit and Holds first compose the
 * text to NFC, so a letter followed by a combining accent becomes one precomposed character that
 * the page can hold. Fit replaces whatever cannot be held with '?', and Encode then turns the
 * fitted text into one byte per UTF-16 unit.
 */
#include "platform/format/Windows1252.h"

#include <QList>

#include <algorithm>

namespace {

// The characters of 0x80..0x9F; 0 where the code page leaves the position empty.
constexpr char16_t HighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr unsigned char Unknown = '?';

} // namespace

unsigned char Windows1252::ByteOf(char32_t codePoint)
{
    // Tab and newline fall here too, so Fit and Encode turn them into '?'.
    if (codePoint < 0x20 || codePoint == 0x7F)
        return 0;
    if (codePoint < 0x80)
        return static_cast<unsigned char>(codePoint);
    // U+0080..U+009F are control characters; the page puts other characters at those bytes.
    if (codePoint >= 0xA0 && codePoint <= 0xFF)
        return static_cast<unsigned char>(codePoint);
    // The zero slots are skipped, so no code point maps to an empty position of the page.
    for (int i = 0; i < 32; ++i)
        if (HighTable[i] != 0 && HighTable[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

QString Windows1252::Fit(const QString& text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP becomes a single '?'.
    for (const char32_t c : composed.toUcs4()) {
        const unsigned char b = ByteOf(c);
        if (b == 0)
            out += QChar(char16_t(Unknown));
        else if (b < 0x80 || b >= 0xA0)
            out += QChar(char16_t(b));
        else
            out += QChar(HighTable[b - 0x80]);
    }
    return out;
}

bool Windows1252::Holds(const QString& text, qsizetype count)
{
    const QList<uint> points = text.normalized(QString::NormalizationForm_C).toUcs4();
    // A negative count checks every code point, and count is measured in code points of the
    // composed text, not in UTF-16 units.
    const qsizetype n = count < 0 ? points.size() : std::min(count, points.size());
    for (qsizetype i = 0; i < n; ++i)
        if (ByteOf(char32_t(points[i])) == 0)
            return false;
    return true;
}

QByteArray Windows1252::Encode(const QString& fitted)
{
    QByteArray out;
    out.reserve(fitted.size());
    for (const QChar c : fitted) {
        // A lone surrogate half is no character of the page either.
        const unsigned char b = c.isSurrogate() ? 0 : ByteOf(c.unicode());
        out += static_cast<char>(b == 0 ? Unknown : b);
    }
    return out;
}
