// Saves cheques through the ledger entry dialog into the database named on the command line,
// one after the other, until it is killed. It writes "ready" once the dialog is open, then the
// cheque number of each entry after the dialog has saved it and proposed the next one.
#include "entry/ui/frmTransactionNew.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/core/GridArray.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <unistd.h>

namespace {

void report(const QString& line)
{
    const QByteArray text = line.toUtf8() + '\n';
    // Straight to the pipe: nothing may wait in a buffer when the kill comes.
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        ::_exit(3);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(QString::fromLocal8Bit(argv[1]));
    CurrentUser.setUserName(QStringLiteral("CRASH"));
    WorkCalendar.setCurrentDate(QDate(2024, 6, 15));
    // "Transaction saved" is answered at once.
    AppMessageBox.setPresenter([](const QString&, int, const QString&) { return 1; });

    frmTransactionNew entry;
    entry.setTType(QStringLiteral("C"));
    entry.setAccNo(QStringLiteral("005.012"));
    entry.show();
    auto* docNo = entry.findChild<QLineEdit*>(QStringLiteral("txtDocNo"));
    auto* save = entry.findChild<QPushButton*>(QStringLiteral("cmdPost"));
    if (!docNo || !save)
        return 4;
    report(QStringLiteral("ready"));
    for (;;) {
        entry.Entry().MainLine()->setValue(0, 2, QStringLiteral("10"));
        entry.Entry().Splits()->setValue(0, 0, QStringLiteral("004.001"));
        entry.Entry().Splits()->setValue(0, 2, QStringLiteral("10"));
        const QString number = docNo->text();
        save->click();
        // A saved entry is followed by the next proposal; anything else is a refused save.
        if (docNo->text() == number)
            return 1;
        report(number);
    }
}
