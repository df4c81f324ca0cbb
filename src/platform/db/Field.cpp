/*
 * Field holds its Recordset through a shared_ptr, so a handle keeps the recordset alive. It
 * reaches its column only by index, through the owner's fieldName, fieldValue and setFieldValue
 * calls. Each conversion helper reads Value() once and branches on the variant's type. An invalid
 * or null variant gives the empty value of the target type. asInt and asDate are built on asLong
 * and asDateTime, so they follow the same rules. Booleans read as numbers give -1 for true and 0
 * for false.
 */
#include "platform/db/Field.h"

#include "platform/db/DaoError.h"
#include "platform/db/Recordset.h"

Field::Field(std::shared_ptr<Recordset> owner, int index)
    : m_owner(std::move(owner))
    , m_index(index)
{
}

QString Field::Name() const { return m_owner->fieldName(m_index); }
int Field::Type() const { return m_owner->fieldType(m_index); }
int Field::Size() const { return m_owner->fieldSize(m_index); }
QString Field::SourceTable() const { return m_owner->fieldTable(m_index); }
QVariant Field::Value() const { return m_owner->fieldValue(m_index); }
void Field::setValue(const QVariant& value) { m_owner->setFieldValue(m_index, value); }

Field& Field::operator=(const QVariant& value)
{
    setValue(value);
    return *this;
}

bool Field::isNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>().toString();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits, so 0.1 prints as "0.1" rather than its 17-digit binary
    // expansion.
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    // The local date and time, whatever form of zone the value carries.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    return v.toString();
}

Currency Field::asCurrency() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return Currency();
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    // Text that does not parse gives a zero amount here, not an Overflow error.
    if (v.metaType().id() == QMetaType::QString)
        return Currency::parse(v.toString()).value_or(Currency());
    std::optional<Currency> c;
    // Whole numbers convert only when scaling by Currency::Scale cannot leave the 64-bit range.
    // Every other type goes through tryFromDouble, and an empty result from either branch throws
    // error 6.
    if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong) {
        const qlonglong whole = v.toLongLong();
        if (whole >= INT64_MIN / Currency::Scale && whole <= INT64_MAX / Currency::Scale)
            c = Currency::fromWhole(whole);
    } else {
        c = Currency::tryFromDouble(v.toDouble());
    }
    if (!c)
        throw DaoError(6, QStringLiteral("Overflow"));
    return *c;
}

int Field::asInt() const
{
    // Narrowed from asLong, so Currency truncation, Bool as -1 and Double rounding all carry over.
    return int(asLong());
}

qlonglong Field::asLong() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    // Integer division truncates toward zero, so the amount's fraction is dropped, unlike the
    // rounding applied to a Double below.
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>().raw() / Currency::Scale;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.metaType().id() == QMetaType::Double)
        return qlonglong(std::llround(v.toDouble()));
    return v.toLongLong();
}

double Field::asDouble() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>().toDouble();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return v.toDouble();
}

QDate Field::asDate() const
{
    return asDateTime().date();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString();
        // Full ISO date-time is tried first, then a date alone at midnight. If neither parses, the
        // result is an invalid QDateTime.
        QDateTime d = QDateTime::fromString(s, Qt::ISODate);
        if (!d.isValid())
            d = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
        return d;
    }
    return v.toDateTime();
}

bool Field::asBool() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || v.toString() == QStringLiteral("-1");
    return v.toDouble() != 0 || v.toBool();
}
