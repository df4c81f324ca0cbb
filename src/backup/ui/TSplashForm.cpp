#include "backup/ui/TSplashForm.h"

#include "backup/ui/ToolArtwork.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(368, 131);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setCursor(Qt::WaitCursor);

    // Two pixels smaller than the window on each side, so a black frame shows around the picture.
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image"));
    m_image->setGeometry(2, 2, 364, 127);
    m_image->setPixmap(ToolArtwork::splashPicture());
    m_image->setCursor(Qt::WaitCursor);
    m_image->installEventFilter(this);

    // Repeating, like a form timer: it is still running while its tick closes the window.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(CountdownMs);
    connect(m_timer, &QTimer::timeout, this, &TSplashForm::TimerTimer);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TSplashForm::FormCloseQuery(bool& canClose)
{
    // The first request only starts the countdown, so the picture stays a moment after the
    // main window has appeared.
    canClose = m_timer->isActive();
    if (!canClose)
        m_timer->start();
}

void TSplashForm::FormClose()
{
    m_timer->stop();
}

bool TSplashForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_image && event->type() == QEvent::MouseButtonPress) {
        ImageClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSplashForm::TimerTimer()
{
    close();
}

void TSplashForm::ImageClick()
{
    close();
}
