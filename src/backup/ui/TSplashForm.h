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

    // The close rule: the first request is refused and starts the countdown; later ones pass.
    void FormCloseQuery(bool& canClose);
    // The window frees itself once closed.
    void FormClose();
    void TimerTimer();
    void ImageClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_image = nullptr;
    QTimer* m_timer = nullptr;
};
