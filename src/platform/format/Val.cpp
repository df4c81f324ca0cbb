#include "platform/format/Format.h"

#include <cmath>
#include <cstdint>

namespace vb {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "&H" and "&O" literals: up to four hex digits make a 16-bit value and up to eight a 32-bit one,
// so "&HFFFF" is -1 as it always was; a trailing "&" asks for the 32-bit reading.
double radixValue(const QString& t, qsizetype i, int radix)
{
    std::uint64_t value = 0;
    int digits = 0;
    for (; i < t.size() && value <= 0xFFFFFFFFull; ++i) {
        const QChar c = t[i].toUpper();
        int d = radix;
        if (isDigit(c))
            d = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        if (d >= radix)
            break;
        value = value * radix + d;
        ++digits;
    }
    const bool asLong = i < t.size() && t[i] == u'&';
    if (!asLong && value <= 0xFFFF && (radix != 16 || digits <= 4))
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    if (value <= 0xFFFFFFFFull)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<double>(value);
}

} // namespace

double Val(const QString& text)
{
    // Blanks count nowhere, not even between digits: "1 2" is 12.
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (!isBlank(c))
            t += c;

    if (t.size() >= 2 && t[0] == u'&') {
        const QChar radix = t[1].toUpper();
        if (radix == u'H')
            return radixValue(t, 2, 16);
        if (radix == u'O')
            return radixValue(t, 2, 8);
        return 0;
    }

    // Collect the longest leading number into plain C syntax for the conversion.
    QString number;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        number += t[i++];
    int mantissaDigits = 0;
    while (i < t.size() && isDigit(t[i])) {
        number += t[i++];
        ++mantissaDigits;
    }
    if (i < t.size() && t[i] == u'.') {
        number += t[i++];
        while (i < t.size() && isDigit(t[i])) {
            number += t[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < t.size() && (t[i].toUpper() == u'E' || t[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+'))
            exponent += t[j++];
        const qsizetype firstDigit = j;
        while (j < t.size() && isDigit(t[j]))
            exponent += t[j++];
        if (j > firstDigit)
            number += exponent;
    }
    if (number.endsWith(u'.'))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Out of range: past the largest number the conversion gives infinity (which the SQL Val
    // reports as Overflow); below the smallest the value is 0 indeed.
    return std::isinf(value) ? value : 0;
}

} // namespace vb
