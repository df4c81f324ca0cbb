#pragma once

#include "platform/format/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

class Recordset;

// One column of a recordset's current row: a light handle, valid while its recordset lives.
//
// Values travel as QVariant, typed by the column:
//   Null                 -> an invalid QVariant (isNull() is true)
//   TEXT(n), MEMO        -> QString
//   LONG, INT, COUNTER   -> int
//   CURRENCY             -> Currency (QVariant::fromValue<Currency>)
//   DOUBLE, SINGLE       -> double
//   DATETIME             -> QDateTime (the local date and time, at the local offset of that
//                           moment; midnight for a date without time)
//   YESNO / BIT          -> bool (stored as -1 / 0)
// Values of computed columns whose type cannot be told from the statement come back as the
// stored value: text as QString, whole numbers as int (qlonglong when they do not fit), others
// as double.
class Field
{
public:
    Field(std::shared_ptr<Recordset> owner, int index);

    // The column's name as the statement gives it (an alias, the column name, or
    // "Table.Column" where a SELECT * over a join repeats a name).
    QString Name() const;
    // One of dbText, dbMemo, dbLong, dbInteger, dbCurrency, dbDouble, dbDate, dbBoolean.
    int Type() const;
    // Maximum length of a TEXT(n) column; 0 for other types.
    int Size() const;
    // The column's table as the statement names it ("" for computed columns).
    QString SourceTable() const;

    // The current row's value; 3021 when there is no current row.
    QVariant Value() const;
    // Sets the value of the row being edited (after AddNew or Edit); 3020 otherwise, 3027 on a
    // snapshot or a computed column. Text longer than TEXT(n) gives 3163 at Update.
    void setValue(const QVariant& value);
    Field& operator=(const QVariant& value);

    // Conveniences over Value(): Null gives "", 0, 0, an invalid date, false.
    bool isNull() const;
    QString asString() const;
    Currency asCurrency() const;
    int asInt() const;
    qlonglong asLong() const;
    double asDouble() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBool() const;

private:
    std::shared_ptr<Recordset> m_owner;
    int m_index = 0;
};
