#pragma once

#include "foundation/forms/FormLoad.h"

#include <QDialog>

class DateField;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog, which also serves as the About box. Login mode asks for the user, the
// password and the work date and logs CurrentUser in; About mode shows the version. Each
// showing loads the dialog for the mode set before it.
class frmAbout : public Form<QDialog>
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

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load() override;
    void okClicked();

    int m_mode = 0;
    int m_loginStatus = 1;
    short m_failedTries = 0;
    QPixmap m_picture;
    QLabel* m_labels[3] = {};
    QLineEdit* m_txtUser = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    DateField* m_dtWorkdate = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QLabel* m_lblVersion = nullptr;
};
