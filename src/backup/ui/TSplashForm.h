#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// Borderless start-up picture. It refuses the first close and starts its countdown instead;
// the countdown or a click on the picture then closes it, and it frees itself.
class TSplashForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CountdownMs = 1500;

    explicit TSplashForm(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TimerTimer();
    void ImageClick();

    QLabel* m_image = nullptr;
    QTimer* m_timer = nullptr;
};
