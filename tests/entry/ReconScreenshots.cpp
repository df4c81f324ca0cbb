#include "ReconFixture.h"

#include "entry/ReconReport.h"
#include "entry/Reconciliation.h"
#include "entry/ui/frmPrevTrans.h"
#include "entry/ui/frmRecon.h"
#include "entry/ui/frmReconReprint.h"
#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "foundation/printout/Printout.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// Pictures of the previous-year items, the reconciliation's two pages, its report and the
// reprint list for a person to look at: set VP_SCREENSHOT_DIR and run under a real display
// (xvfb-run). Without it the test does nothing.
class ReconScreenshots : public ReconFixture
{
protected:
    static QString file(const char* name)
    {
        return QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR")).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    }
    static void shoot(QWidget& w, const char* name)
    {
        QTest::qWait(200);
        w.grab().save(file(name));
    }
};

TEST_F(ReconScreenshots, ItemsReconciliationReportAndReprint)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    reconBooks();
    addItem(Bank, QStringLiteral("1187"), QStringLiteral("Sunday's collection"), 1250.75);
    {
        frmPrevTrans list;
        list.setAccNo(Bank);
        list.show();
        shoot(list, "frmPrevTrans");
    }
    frmRecon* form = openRecon();
    // As it opens: both balances on the debit side.
    shoot(*form, "frmRecon-opened");
    form->findChild<QLineEdit*>(QStringLiteral("txtStatementNo"))->setText(QStringLiteral("118"));
    child<DateField>(*form, QStringLiteral("DTDate"))->setValue(statementDate());
    child<DDCalc>(*form, QStringLiteral("DDCClose"))->setValue(Currency::fromWhole(585));
    shoot(*form, "frmRecon-statement");
    toTicking(*form, Currency(), Currency::fromWhole(585));
    shoot(*form, "frmRecon-ticking-red");
    tickRow(*form, QStringLiteral("D100"));
    tickRow(*form, QStringLiteral("D1"));
    tickRow(*form, QStringLiteral("1187"));
    shoot(*form, "frmRecon-ticking-green");
    {
        Printout out;
        Reconciliation recon(Bank);
        recon.setStatementDate(statementDate());
        ReconReport::Draw(out, {Bank, statementDate(), Currency(), Currency::fromWhole(585), recon.CurrentBalance(),
                                WorkCalendar.CurrentDate()});
        out.vp().SaveDoc(m_folder.filePath(ReconReport::FileName(statementDate(), Bank)), true);
        frmReport preview(out.Finish());
        preview.resize(900, 750);
        preview.show();
        shoot(preview, "frmReport-recon");
    }
    // Closed with the statement typed and not completed: its typing is let go.
    m_boxes.answerMsgBox(BoxCodes::Yes);
    form->close();
    settle();
    QFile(m_folder.filePath(QStringLiteral("20231231.005.012.rcs"))).open(QIODevice::WriteOnly);
    QFile(m_folder.filePath(QStringLiteral("20240229.005.014.rcs"))).open(QIODevice::WriteOnly);
    frmReconReprint reprint;
    reprint.show();
    shoot(reprint, "frmReconReprint");
}

} // namespace
