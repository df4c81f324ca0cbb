#pragma once

#include "platform/format/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Number and date formatting with the classic desktop format codes, used by the system's code
// and by the SQL functions Format$ and Val.
namespace vb {

// Number formats: up to three sections (positive;negative;zero), 0 and # places, "," grouping,
// "." point, literals, "\" escapes and quoted literals; rounding half away from zero.
// Named formats: "Currency", "Fixed", "Standard", "General Number", "Percent".
QString Format(double value, const QString& format);
QString Format(Currency value, const QString& format);
QString Format(qlonglong value, const QString& format);
inline QString Format(int value, const QString& format) { return Format(qlonglong(value), format); }
// Date formats: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss, "m" after h means minutes;
// named "Short Date", "Long Date", "General Date".
QString Format(const QDate& value, const QString& format);
QString Format(const QDateTime& value, const QString& format);
// Dispatches on the variant's type; Null/invalid gives empty text, text that is a number is
// formatted as a number, other text is returned unchanged.
QString Format(const QVariant& value, const QString& format);

// The number at the start of the text, "." as point, blanks skipped, "&H"/"&O" prefixes; else 0.
// A number too large for a double gives infinity with its sign, never 0.
double Val(const QString& text);

} // namespace vb

// The regional settings of the machine as the program sees them: one application-wide object,
// pinned by tests.
struct RegionalSettings
{
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy"); // Qt pattern
    QString longDateFormat = QStringLiteral("dd MMMM yyyy");
    QChar decimalPoint = u'.';
    QChar groupSeparator = u',';
    QString currencySymbol = QStringLiteral("R");

    static RegionalSettings& instance();
};
