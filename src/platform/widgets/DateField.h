#pragma once

#include <QDateEdit>

// The date picker of the entry windows: a date typed in the regional short format or chosen
// from a drop-down calendar, never earlier than its lowest date. A date typed below the lowest
// one is not taken; the field keeps the lowest date instead.
class DateField : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    // Dates before it cannot be entered; a value below it moves up to it.
    void setLowestDate(const QDate& lowest);
    QDate LowestDate() const { return minimumDate(); }

    QDate Value() const { return date(); }
    // A date below the lowest one is shown as the lowest one.
    void setValue(const QDate& value);
};
