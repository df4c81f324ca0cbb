/*
 * Paints a picture centred on a button-coloured face with a one-pixel bevel, and tracks the left
 * button to decide when to emit action. A press sets the pressed flag. Moves while the button is
 * held keep it set only while the pointer is over the widget. A release emits action only if the
 * flag was still set, and a double-click emits it directly.
 */
#include "foundation/preview/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureButton::setPressed(bool pressed)
{
    // Returning on an unchanged state avoids a repaint on every mouse move within the same region.
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    update();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_picture.isNull()) {
        // Example: a 14x10 picture on a 20x14 button lands at (3, 2); pressed, it shifts to (4, 3)
        // so it seems to sink.
        const QPoint at((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2);
        p.drawPixmap(at + (m_pressed ? QPoint(1, 1) : QPoint()), m_picture);
    }
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor first = m_pressed ? shadow : light;
    const QColor second = m_pressed ? light : shadow;
    // Outline in the first colour; then from outside the top left corner to one pixel inside
    // the bottom right in the second, so only its bottom and right edges show.
    p.setPen(first);
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.setPen(second);
    p.drawRect(-1, -1, width() - 1, height() - 1);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setPressed(true);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    setPressed(at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height());
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool run = m_pressed;
    setPressed(false);
    if (run)
        Q_EMIT action();
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT action();
}
