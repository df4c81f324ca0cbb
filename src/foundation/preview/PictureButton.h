#pragma once

#include <QPixmap>
#include <QWidget>

// A picture used as a button, drawn raised or pressed with a one-pixel 3-D outline. Its action
// runs when the left button is released while it is pressed (pressing it and moving off
// before releasing does nothing) and on a double-click.
class PictureButton : public QWidget
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    bool isPressed() const { return m_pressed; }

Q_SIGNALS:
    void action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setPressed(bool pressed);

    QPixmap m_picture;
    bool m_pressed = false;
};
