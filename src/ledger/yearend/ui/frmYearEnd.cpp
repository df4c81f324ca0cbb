/*
 * A dialog that asks for a year-end date and runs the year-end close through YearEndClose.
 * Continue first checks that no close on that date or a later one is committed and asks whether
 * the user is sure. It then reopens the database exclusively with a copy of the file, and only
 * after that runs the close. The program ends after a failed reopen or copy, because MainDatabase
 * is gone by then, and it also ends after a successful close. A refused or failed close leaves the
 * program running and only closes the dialog.
 */
#include "ledger/yearend/ui/frmYearEnd.h"

#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/FormServices.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/WindowSteps.h"
#include "ledger/yearend/YearEndClose.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <exception>

namespace {

// Laid out in twips; 15 twips make a pixel on a 96-dpi screen.
int px(int twips)
{
    // Integer division truncates: 7875 gives 525, 240 gives 16, and anything under 15 gives 0.
    return twips / 15;
}

// The two arrays pair by index, and SetupHelp reads exactly six entries from each.
const char* const HelpAfrikaans[] = {
    "Die jaareind lopie is die heel laaste ding wat gedoen moet word in die finansiëele jaar. ",
    "Dit is belangrik om te onthou dat jy eers jou fin state moet druk en aan die ouditeur moet ",
    "oorhandig sodat hy korreksies kan deurgee voordat jy die lopie doen aangesien jy nie ",
    "transakasies in die vorige jaar kan pos nie. ",
    "Die stelsel sal 'n rugsteun kopie van jou data maak voordat die lopie begin. ",
    "Indien jy seker is dat jy nou die lopie wil doen klik dan die 'Gaan voort' knoppie ",
};

const char* const HelpEnglish[] = {
    "The year end run is the last thing you must do in a financial year. ",
    "It is important to remember to print your fin statements and hand it to the auditor so that",
    "he may suggest corrections before you do the year end, as you will not be able to post ",
    "any transactions in a previous year. ",
    "The system will make a backup of your datafile before doing the run. ",
    "If you are sure you want to do the run now click the 'Continue' button, if not click 'Cancel'",
};

} // namespace

frmYearEnd::frmYearEnd(QWidget* parent)
    : QDialog(parent, modCommon::FixedDialogFrame)
{
    setObjectName(QStringLiteral("frmYearEnd"));
    setWindowTitle(QStringLiteral("Jaar einde|Year end"));

    m_lblHelp = new QLabel(this);
    m_lblHelp->setObjectName(QStringLiteral("lblHelp"));
    m_lblHelp->setFrameShape(QFrame::Box);
    m_lblHelp->setLineWidth(1);
    m_lblHelp->setAutoFillBackground(true);
    QPalette yellow = m_lblHelp->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    yellow.setColor(QPalette::WindowText, Qt::black);
    m_lblHelp->setPalette(yellow);
    m_lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont helpFont(QStringLiteral("DejaVu Sans"));
    helpFont.setPointSizeF(9.75);
    m_lblHelp->setFont(helpFont);

    m_label1 = Controls::Label(this, "Label1", "Datum vir jaareinde|Date for yearend", Qt::AlignRight | Qt::AlignVCenter);
    m_dtEnd = new QDateEdit(this);
    m_dtEnd->setObjectName(QStringLiteral("DTEnd"));
    m_dtEnd->setCalendarPopup(true);
    m_cmdCancel = Controls::Button(this, "cmdCancel", "Kanselleer|Cancel");
    m_cmdPost = Controls::Button(this, "cmdPost", "Gaan voort|Continue");
    // Enter continues; the close itself still asks whether the user is sure.
    m_cmdPost->setDefault(true);

    connect(m_cmdCancel, &QPushButton::clicked, this, &frmYearEnd::close);
    connect(m_cmdPost, &QPushButton::clicked, this, &frmYearEnd::cmdPost_Click);

    modCommon::TranslateForm(this);
    m_dtEnd->setDate(WorkCalendar.EndOfThisYear());
    // SetupHelp has to run before layoutControls, which sizes the help label to its text and
    // places every other control from that size.
    SetupHelp();
    layoutControls();
    modCommon::PositionForm(this);
}

void frmYearEnd::ShowYearEnd(QWidget* parent)
{
    // This is a modal, stack-owned dialog. Nothing about how it ended is returned to the caller.
    frmYearEnd dialog(parent);
    dialog.exec();
}

void frmYearEnd::layoutControls()
{
    // The help label is as large as its text, at least its designed 7875 x 2115 twips; the
    // rest of the dialog follows below it.
    m_lblHelp->move(0, 0);
    m_lblHelp->adjustSize();
    // Worked example with the help text at its minimum size of 525 x 141: width is 530, dateTop
    // 157 and dateLeft 249. The label runs from 41 to 241. The buttons start at 194, with Cancel
    // at 160 and Post at 249. The height is max(254, 235), which is 254.
    m_lblHelp->resize(qMax(m_lblHelp->width(), px(7875)), qMax(m_lblHelp->height(), px(2115)));
    const int width = qMax(px(7950), m_lblHelp->width() + px(75));
    const int dateTop = m_lblHelp->height() + px(240);
    const int dateLeft = width / 2 - px(240);
    m_dtEnd->setGeometry(dateLeft, dateTop, px(1815), px(315));
    m_label1->setGeometry(dateLeft - px(3120), dateTop, px(3000), px(315));
    const int buttonsTop = dateTop + px(315) + px(240);
    m_cmdCancel->setGeometry(dateLeft - px(1335), buttonsTop, px(1215), px(375));
    m_cmdPost->setGeometry(dateLeft, buttonsTop, px(1215), px(375));
    setFixedSize(width, qMax(px(3810), buttonsTop + px(375) + px(240)));
}

void frmYearEnd::SetupHelp()
{
    QString help;
    // Entries 0 to 4 each end in CRLF. A blank line follows, then entry 5 with no line end after
    // it.
    for (int i = 0; i < 5; ++i)
        help += txt(HelpAfrikaans[i], HelpEnglish[i]) + QStringLiteral("\r\n");
    help += QStringLiteral("\r\n") + txt(HelpAfrikaans[5], HelpEnglish[5]);
    m_lblHelp->setText(help);
}

QDate frmYearEnd::YearEndDate() const
{
    return m_dtEnd->date();
}

void frmYearEnd::cmdPost_Click()
{
    // The path is read before ReopenExclusively closes MainDatabase.
    const QString databasePath = MainDatabase->Name();
    bool closed = false;
    try {
        // An engine error here is shown, and the dialog stays open with nothing changed.
        closed = YearEndClose::AlreadyClosed(YearEndDate());
    } catch (const DaoError& e) {
        WindowSteps::ShowEngineError(e, {.style = BoxCodes::Exclamation});
        return;
    }
    if (closed) {
        AppMessageBox.Show(txt("Daar is alreeds 'n jaareinde op hierdie datum gedoen|A yearend has already been done on "
                               "this date"),
                           BoxCodes::Exclamation, ProgramTitle());
        // A close on this date or a later one is already committed, so the dialog goes away.
        close();
        return;
    }
    if (!SureQuestion::Ask())
        return;

    bool alone = false;
    QString copyError;
    {
        // The copy of a large file takes seconds.
        WaitCursor busy;
        // The program repaints where the question stood before the thread is taken.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            m_copyPath = YearEndClose::ReopenExclusively(databasePath, YearEndDate());
            alone = true;
        } catch (const YearEndClose::CopyFailed& failed) {
            // This catch is the only one that sets copyError, which selects the backup-copy
            // message below.
            copyError = failed.reason;
        } catch (const DaoError& e) {
            // A file that cannot be had alone; a damaged one is no such thing.
            EngineError::EndIfDamaged(QStringLiteral("frmYearEnd.cmdPost_Click"), e);
        } catch (const std::exception&) {
        }
    }
    // Either way MainDatabase no longer exists, so after the message the program ends. An empty
    // copyError, whatever the cause, gives the exclusive-open message.
    if (!alone) {
        AppMessageBox.Show(copyError.isEmpty()
                               ? txt("Databasis kan nie eksklusief geopen word nie - probeer weer|database cannot be "
                                     "open exclusively - try again")
                               : txt("Die rugsteun kopie kon nie gemaak word nie|The backup copy could not be made")
                                     + QStringLiteral("\n") + copyError,
                           BoxCodes::Exclamation, ProgramTitle());
        ProgramServices::endProgram(0);
    }
    // This is reached only with the exclusive connection in place as MainDatabase.
    DoYearEnd();
    close();
}

void frmYearEnd::DoYearEnd()
{
    YearEndClose::Result outcome;
    {
        WaitCursor busy;
        // Close rolls the whole close back itself when anything fails, so nothing partial remains
        // to undo here.
        outcome = YearEndClose::Close(YearEndDate());
    }
    if (!outcome) {
        // The refusal from the transaction record is shown first, then the engine's text when
        // there is one.
        ShowOutcome(outcome.refused);
        if (!outcome.error.isEmpty())
            Dialogue::current().Show({outcome.error, BoxCodes::OkOnly, ProgramTitle(), BoxCodes::Captions::Platform});
        return;
    }
    QString done = txt("Jaareinde suksesvol voltooi|Yearend completed successfully");
    // A copy of that date was there already and stays: this one has a name of its own.
    if (!m_copyPath.isEmpty() && m_copyPath != YearEndClose::YearEndCopy(MainDatabase->Name(), YearEndDate()))
        done += QStringLiteral("\n")
                + txt("Die rugsteun kopie is %1|The backup copy is %1").arg(QDir::toNativeSeparators(m_copyPath));
    AppMessageBox.Show(done, BoxCodes::Information, ProgramTitle());
    // After a successful close the program ends.
    ProgramServices::endProgram(0);
}
