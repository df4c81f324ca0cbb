/*
 * Couples a line edit with a drop-down calendar and keeps a date value that never falls below the
 * lowest date. Typing only marks the text as typed. takeText reads it through TypedDate when the
 * value is asked for, on Enter, on focus loss and before the calendar opens, and then either shows
 * the date read or marks the text refused with no value. setValue clamps the date, writes it in
 * the regional short format and clears the refused mark. The calendar popup is made on first use
 * and hands its date back through calendarPicked.
 */
#include "platform/widgets/DateField.h"

#include "platform/core/ProgramServices.h"
#include "platform/format/Format.h"
#include "platform/widgets/TypedDate.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

namespace {

QString shortFormat()
{
    // Read on every call, so a change of regional format applies to the next text written or read.
    return RegionalSettings::instance().shortDateFormat;
}

} // namespace

DateField::DateField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_drop(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("dateText"));
    m_drop->setObjectName(QStringLiteral("dropDown"));
    m_drop->setArrowType(Qt::DownArrow);
    // The calendar is reached from the text with F4 or Alt+Down; Tab passes the button by.
    m_drop->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_drop);
    // Gives the button the same height as the edit.
    m_drop->setFixedHeight(m_edit->sizeHint().height());
    // The minimum width fits a sample date in the short format plus two more digits and 8 pixels.
    const QString widest = QDate(2028, 12, 28).toString(shortFormat());
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(widest + QStringLiteral("00")) + 8);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the field goes to the text.
    setFocusProxy(m_edit);

    // The filter sees the edit's keys and its focus loss.
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        // textEdited comes only from the user and not from setText, so a value set in code is
        // never read back from the text.
        m_typed = true;
        // Marked again only if the new text is refused too.
        showRefused(false);
    });
    connect(m_drop, &QToolButton::clicked, this, &DateField::ShowCalendar);
}

void DateField::setLowestDate(const QDate& lowest)
{
    m_lowest = lowest;
    // The calendar exists only once it has been opened; otherwise ShowCalendar applies the minimum
    // when it makes it.
    if (m_calendar)
        m_calendar->setMinimumDate(lowest);
    // setValue raises a value below the new lowest date up to it.
    if (m_value.isValid() && m_value < lowest)
        setValue(lowest);
}

QDate DateField::Value()
{
    takeText();
    // A refused text gives an invalid date even though the edit still holds text.
    return m_refused ? QDate() : m_value;
}

void DateField::setValue(const QDate& value)
{
    m_typed = false;
    // An invalid value stays invalid and clears the text; without a lowest date nothing is
    // clamped. Example: lowest 1 March, value 20 February gives 1 March.
    m_value = value.isValid() && m_lowest.isValid() && value < m_lowest ? m_lowest : value;
    m_edit->setText(m_value.isValid() ? m_value.toString(shortFormat()) : QString());
    showRefused(false);
}

QString DateField::Text() const
{
    return m_edit->text();
}

void DateField::takeText()
{
    // Untyped text is exactly what m_value shows, so there is nothing to read.
    if (!m_typed)
        return;
    m_typed = false;
    // Today's date is passed for the shortcuts that TypedDate reads against it.
    const QDate read = TypedDate::Read(m_edit->text(), shortFormat(), ProgramServices::now().date());
    if (read.isValid()) {
        setValue(read);
        return;
    }
    // The text stays as typed, so the clerk sees what was refused and can put it right.
    m_value = QDate();
    showRefused(true);
    QApplication::beep();
}

void DateField::showRefused(bool refused)
{
    m_refused = refused;
    // The refused colours go on a copy of the field's palette; without them the plain palette is
    // set again, which removes the marking.
    QPalette p = palette();
    if (refused) {
        p.setColor(QPalette::Base, QColor(255, 205, 205));
        p.setColor(QPalette::Text, QColor(150, 0, 0));
    }
    m_edit->setPalette(p);
}

void DateField::ShowCalendar()
{
    takeText();
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("calendarPopup"));
        m_popup->setFrameShape(QFrame::Box);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setGridVisible(true);
        if (m_lowest.isValid())
            m_calendar->setMinimumDate(m_lowest);
        auto* layout = new QHBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateField::calendarPicked);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateField::calendarPicked);
    }
    // The calendar opens on the value, or on today when there is none.
    m_calendar->setSelectedDate(m_value.isValid() ? m_value : ProgramServices::now().date());
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The popup flips above the field when it would pass the bottom of the screen's available
        // area, and its x is held between the screen's left and right edges.
        if (at.y() + m_popup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateField::calendarPicked(const QDate& date)
{
    // The popup is hidden first, then the date is shown and the focus comes back with all text
    // selected, ready to type over.
    m_popup->hide();
    setValue(date);
    m_edit->setFocus(Qt::PopupFocusReason);
    m_edit->selectAll();
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // Focus that goes into the calendar comes back with the date chosen there.
        if (!(m_popup && m_popup->isVisible()))
            takeText();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        if (key->key() == Qt::Key_F4 || (alt && key->key() == Qt::Key_Down)) {
            ShowCalendar();
            return true;
        }
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !alt) {
            takeText();
            // With refused or empty text, Up and Down change nothing but are still consumed.
            // setValue clamps a step below the lowest date.
            if (!m_refused && m_value.isValid())
                setValue(m_value.addDays(key->key() == Qt::Key_Up ? 1 : -1));
            return true;
        }
        // Enter takes the text, then goes on to the window (its default button).
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            takeText();
    }
    // Enter is not consumed, so it still reaches the window after the text is taken.
    return QWidget::eventFilter(watched, event);
}
