/*
 * Turns a typed date into a QDate. It first learns the order of day, month and year from the
 * regional short format, then splits the text by separators or, for bare digits, by fixed widths.
 * Both paths end in fromParts, which checks each part's digits and width, widens a short year with
 * fullYear and lets QDate refuse impossible dates. Every failure returns an invalid QDate; nothing
 * throws.
 */
#include "platform/widgets/TypedDate.h"

#include <QList>
#include <algorithm>
#include <QStringList>
#include <array>

namespace {

enum class Part { Day, Month, Year };

// The order of day, month and year in the regional format ("dd/MM/yyyy" gives day, month, year).
std::array<Part, 3> partOrder(const QString& format)
{
    // Only the first occurrence of each letter counts, so "dd/MM/yyyy" gives positions 0, 3 and 6.
    const qsizetype d = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype y = format.indexOf(u'y');
    // A format lacking any of the three letters falls back to day, month, year.
    if (d < 0 || m < 0 || y < 0)
        return {Part::Day, Part::Month, Part::Year};
    std::array<std::pair<qsizetype, Part>, 3> found{{{d, Part::Day}, {m, Part::Month}, {y, Part::Year}}};
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return {found[0].second, found[1].second, found[2].second};
}

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // An empty string is not all digits, so an empty piece, as between two adjacent separators,
    // fails.
    return !text.isEmpty();
}

int fullYear(const QString& digits, const QDate& today)
{
    const int typed = digits.toInt();
    if (digits.size() == 4)
        return typed;
    // Example with today in 2026: "26" gives 2026 and "46" stays 2046, but "47" gives 2047, more
    // than 20 years ahead, so it becomes 1947.
    int year = today.year() / 100 * 100 + typed;
    if (year > today.year() + 20)
        year -= 100;
    else if (year <= today.year() - 80)
        year += 100;
    return year;
}

// Day, month and (when present) year as typed, in the format's order; an empty year is today's.
QDate fromParts(const QList<std::pair<Part, QString>>& parts, const QDate& today)
{
    int day = 0;
    int month = 0;
    // Absent parts keep these starting values: the year is today's, while a missing day or month
    // stays 0, which QDate rejects.
    int year = today.year();
    for (const auto& [part, digits] : parts) {
        if (!allDigits(digits))
            return QDate();
        switch (part) {
        case Part::Day:
            if (digits.size() > 2)
                return QDate();
            day = digits.toInt();
            break;
        case Part::Month:
            if (digits.size() > 2)
                return QDate();
            month = digits.toInt();
            break;
        case Part::Year:
            // A year may have one, two or four digits; three, or five and more, are refused.
            if (digits.size() == 3 || digits.size() > 4)
                return QDate();
            year = fullYear(digits, today);
            break;
        }
    }
    // QDate refuses a day or month that does not exist; it never rolls over.
    return QDate(year, month, day);
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.' || c == u' ';
}

// Digits without separators: the widths of the parts follow from the count of digits.
QDate fromDigits(const QString& digits, const std::array<Part, 3>& order, const QDate& today)
{
    const qsizetype n = digits.size();
    // One or two digits name a day of today's month, so "31" in a 30-day month or "0" gives an
    // invalid date.
    if (n <= 2)
        return QDate(today.year(), today.month(), digits.toInt());
    if (n != 4 && n != 6 && n != 8)
        return QDate();
    QList<std::pair<Part, QString>> parts;
    qsizetype at = 0;
    // Example with day, month, year order: "0112" gives day 01 and month 12 with no year; "011226"
    // adds a two-digit year; "01122026" adds a four-digit one.
    for (const Part part : order) {
        if (part == Part::Year && n == 4)
            continue;
        const qsizetype width = part == Part::Year && n == 8 ? 4 : 2;
        parts.append({part, digits.mid(at, width)});
        at += width;
    }
    return fromParts(parts, today);
}

} // namespace

QDate TypedDate::Read(const QString& typed, const QString& shortDateFormat, const QDate& today)
{
    // Trimming and lower-casing let " Tod" pass the word check below.
    const QString text = typed.trimmed().toLower();
    if (text.isEmpty())
        return QDate();
    if (text.at(0).isLetter()) {
        // Any beginning of either word counts, so "t" already means today. Text starting with any
        // other letter gives no date.
        const bool todayWord = QStringLiteral("today").startsWith(text) || QStringLiteral("vandag").startsWith(text);
        return todayWord ? today : QDate();
    }
    const std::array<Part, 3> order = partOrder(shortDateFormat);
    if (allDigits(text))
        return fromDigits(text, order, today);

    QStringList pieces;
    QString piece;
    // Each separator closes a piece, so "1/12/26" gives three pieces, and "1//12" gives an empty
    // middle piece that fromParts refuses.
    for (const QChar c : text) {
        if (isSeparator(c)) {
            pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces << piece;
    // A trailing separator adds an empty piece, so "12/" counts as two pieces with an empty month
    // and is refused.
    if (pieces.size() != 2 && pieces.size() != 3)
        return QDate();
    QList<std::pair<Part, QString>> parts;
    int i = 0;
    for (const Part part : order) {
        // Two pieces are the day and the month; the year is today's.
        if (part == Part::Year && pieces.size() == 2)
            continue;
        parts.append({part, pieces.at(i++)});
    }
    return fromParts(parts, today);
}
