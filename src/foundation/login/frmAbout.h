#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog, which also serves as the About box. Login mode asks for the user, the
// password and the work date and logs CurrentUser in; About mode shows the version.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    enum Status { LoggedIn = 0, Cancelled = 1, RetriesExhausted = 3 };

    explicit frmAbout(QWidget* parent = nullptr);

    // 1 About mode; anything else login mode. Set before each showing.
    void setMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }
    // Outcome of the last login: 0 logged in, 1 cancelled, 3 retries exhausted.
    int LoginStatus() const { return m_loginStatus; }

    int exec() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void load();
    void okClicked();

    int m_mode = 0;
    int m_loginStatus = 1;
    short m_failedTries = 0;
    QPixmap m_picture;
    QLabel* m_labels[3] = {};
    QLineEdit* m_txtUser = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    QDateEdit* m_dtWorkdate = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QLabel* m_lblVersion = nullptr;
};
