#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page the bank's file and the CSV export are read in: Latin-1 plus 27
// characters at 0x80-0x9F. Our own table, so the files do not depend on the system's codecs.
class Windows1252
{
public:
    // One character per code point, each one the code page holds or "?": characters outside
    // the page and control characters (tabs, line breaks) become "?". Composed first, so an
    // "e" followed by a combining circumflex is one "ê".
    static QString Fit(const QString& text);
    // Whether Fit keeps every one of the first `count` characters (all when negative) as it is.
    static bool Holds(const QString& text, qsizetype count = -1);
    // One byte per character of a text that Fit has made; anything else becomes "?".
    static QByteArray Encode(const QString& fitted);
    // The byte for one code point, or 0 when the page has none (control characters included).
    static unsigned char ByteOf(char32_t codePoint);
};
