#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

// The date picker of the entry windows: a date typed whole in the regional short format (or
// with the shortcuts TypedDate reads) or chosen from a drop-down calendar (the button, F4 or
// Alt+Down), never earlier than its lowest date. Typed text is taken on Enter, when the field
// loses the focus, and whenever the value is read; Up and Down step a day. A date typed below
// the lowest one is not taken; the field shows the lowest date instead. Text that is no date
// (31/04/2024) is never moved to another date: the field keeps the text as typed, marks it
// refused and has no value until a date is typed or chosen, so nothing is stored but what the
// field shows.
class DateField : public QWidget
{
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    // Dates before it cannot be entered; a value below it moves up to it.
    void setLowestDate(const QDate& lowest);
    QDate LowestDate() const { return m_lowest; }

    // The date shown, after taking any text typed since; an invalid date while the text is
    // refused.
    QDate Value();
    // A date below the lowest one is shown as the lowest one.
    void setValue(const QDate& value);
    // The same as setValue and Value, under the names other date editors use.
    void setDate(const QDate& value) { setValue(value); }
    QDate date() { return Value(); }

    // Whether the text shown is refused as a date.
    bool Refused() const { return m_refused; }
    QString Text() const;

    // Opens the drop-down calendar on the shown date.
    void ShowCalendar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the typed text, if any was typed since the last value was shown.
    void takeText();
    void showRefused(bool refused);
    void calendarPicked(const QDate& date);

    QLineEdit* m_edit;
    QToolButton* m_drop;
    QFrame* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QDate m_value;
    QDate m_lowest;
    bool m_typed = false;
    bool m_refused = false;
};
