/*
 * Serves as both the login dialog and the About box, drawn over the login picture that fills the
 * whole frameless window. m_mode 1 selects the About layout, which shows only the version and OK;
 * any other value shows user, password and work date. In login mode, OK first needs the work date
 * to be taken, then checks the pair through CurrentUser.LogIn. m_loginStatus records the end for
 * the caller: logged in, cancelled, or retries exhausted after four failures.
 */
#include "foundation/login/frmAbout.h"

#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/ImageList.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/widgets/DateField.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// The dialog is laid out in twips; 15 twips make a pixel on a 96-dpi screen.
QRect twips(int left, int top, int width, int height)
{
    // Integer division drops any fraction: 5955 twips give 397 pixels, and 315 give 21.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : Form<QDialog>(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    LoadOnEveryShowing();
    setObjectName(QStringLiteral("frmAbout"));
    // Texts here carry both languages split by a bar, which the form's translation reduces to one.
    setWindowTitle(QStringLiteral("Aanteken|Login"));
    setFixedSize(twips(0, 0, 5955, 4500).size());
    // Drawn by paintEvent, stretched over the whole window.
    m_picture = ImageList::LoginPicture();

    const char* captions[3] = {"Gebruiker|User", "Wagwoord|Password", "Werkdatum|Workdate"};
    const int tops[3] = {3120, 3480, 3900};
    for (int i = 0; i < 3; ++i) {
        // Starts at the left edge so that the longest caption fits in the font.
        m_labels[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        m_labels[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        m_labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labels[i]->setGeometry(twips(0, tops[i], 1200, 315));
    }
    m_txtUser = new QLineEdit(this);
    m_txtUser->setObjectName(QStringLiteral("txtUser"));
    m_txtUser->setGeometry(twips(1320, 3060, 1875, 315));
    m_txtPassword = new QLineEdit(this);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    m_txtPassword->setGeometry(twips(1320, 3480, 1875, 315));
    // The work date is every entry's default date: a typed date is taken whole, or refused.
    m_dtWorkdate = Controls::DatePicker(this, "dtWorkdate");
    m_dtWorkdate->setGeometry(twips(1320, 3900, 1800, 315));
    m_cmdCancel = new QPushButton(QStringLiteral("Kanselleer|Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("Command1_1"));
    m_cmdCancel->setGeometry(twips(4620, 3480, 1155, 375));
    m_cmdOk = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("Command1_0"));
    m_cmdOk->setGeometry(twips(4620, 3900, 1155, 375));
    // No default button until Enter in the user box asks for one.
    m_cmdOk->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setAlignment(Qt::AlignCenter);
    m_lblVersion->setGeometry(twips(780, 2700, 4335, 315));
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    m_lblVersion->setFont(bold);
    m_lblVersion->hide();

    // Transparent with white text, so the picture behind shows through around the captions.
    for (QLabel* l : {m_labels[0], m_labels[1], m_labels[2], m_lblVersion}) {
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    setTabOrder(m_txtUser, m_txtPassword);
    setTabOrder(m_txtPassword, m_dtWorkdate);
    setTabOrder(m_dtWorkdate, m_cmdOk);
    setTabOrder(m_cmdOk, m_cmdCancel);

    // The filter handles Enter in the user box, and select-all on focus for both boxes.
    m_txtUser->installEventFilter(this);
    m_txtPassword->installEventFilter(this);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmAbout::okClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmAbout::reject);
}

void frmAbout::Form_Load()
{
    // The layout is redone on each load, so the same dialog can be shown in either mode. In About
    // mode, OK becomes the default so that Enter closes the box.
    const bool about = (m_mode == 1);
    m_cmdCancel->setVisible(!about);
    for (QLabel* l : m_labels)
        l->setVisible(!about);
    m_txtUser->setVisible(!about);
    m_txtPassword->setVisible(!about);
    m_dtWorkdate->setVisible(!about);
    m_lblVersion->setVisible(about);
    m_cmdOk->setDefault(about);
    if (about) {
        m_lblVersion->setText(txt("Weergawe : |Version : ") +
                              QStringLiteral("%1.%2.%3").arg(VP_VERSION_MAJOR).arg(VP_VERSION_MINOR).arg(VP_VERSION_PATCH));
        m_cmdOk->setFocus();
    } else {
        // A login showing starts from today's date and a fresh count of failed tries.
        m_dtWorkdate->setDate(ProgramServices::now().date());
        m_failedTries = 0;
        m_txtUser->setFocus();
    }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtUser && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_txtPassword->setFocus();
            // Enter in the user box moves to the password and makes OK the default, so a second
            // Enter logs in. The key is swallowed so it does not trigger anything else.
            m_cmdOk->setDefault(true);
            return true;
        }
    }
    if ((watched == m_txtUser || watched == m_txtPassword) && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        auto* edit = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), m_picture);
}

void frmAbout::okClicked()
{
    if (m_mode == 1) {
        accept();
        return;
    }
    // A work date that is not taken whole leaves the dialog open, with no login tried and no
    // failure counted.
    if (!Controls::DateTaken(m_dtWorkdate))
        return;
    // An answer of 1 means an unknown user and 2 a wrong password. Any other answer is treated
    // below as logged in.
    m_loginStatus = CurrentUser.LogIn(m_txtUser->text(), m_txtPassword->text());
    if (m_loginStatus == 1 || m_loginStatus == 2) {
        if (m_loginStatus == 1) {
            AppMessageBox.Show(txt("Gebruiker bestaan nie|User does not exist"),
                               BoxCodes::Exclamation, ProgramTitle());
            ++m_failedTries;
            m_txtUser->setFocus();
        } else {
            AppMessageBox.Show(txt("Ongeldige wagwoord|Invalid password"),
                               BoxCodes::Exclamation, ProgramTitle());
            ++m_failedTries;
            m_txtPassword->setFocus();
        }
        // The count passes 3 only on the fourth failure, so three mistakes are allowed and the
        // fourth ends the dialog.
        if (m_failedTries > 3) {
            AppMessageBox.Show(txt("Te veel keer probeer|Retries exausted"),
                               BoxCodes::Critical, ProgramTitle());
            m_loginStatus = RetriesExhausted;
            // done(Rejected) rather than reject(), so the override below does not overwrite
            // RetriesExhausted with Cancelled.
            done(QDialog::Rejected);
        }
        return;
    }
    // The work date becomes the calendar's current date only after a successful login.
    WorkCalendar.setCurrentDate(m_dtWorkdate->Value());
    m_loginStatus = LoggedIn;
    accept();
}

void frmAbout::reject()
{
    // Esc and Cancel; About mode has no cancel, so Esc there just closes.
    if (m_mode != 1)
        m_loginStatus = Cancelled;
    QDialog::reject();
}
