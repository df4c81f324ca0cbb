#include "platform/format/Format.h"

// Placeholder until the formatter lands.
namespace vb {
QString Format(double value, const QString&) { return QString::number(value); }
QString Format(Currency value, const QString&) { return value.toString(); }
QString Format(qlonglong value, const QString&) { return QString::number(value); }
QString Format(const QDate& value, const QString&) { return value.toString(Qt::ISODate); }
QString Format(const QDateTime& value, const QString&) { return value.toString(Qt::ISODate); }
QString Format(const QVariant& value, const QString&) { return value.toString(); }
} // namespace vb

RegionalSettings& RegionalSettings::instance()
{
    static RegionalSettings s;
    return s;
}
