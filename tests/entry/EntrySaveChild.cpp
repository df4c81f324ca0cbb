// Saves cheques through the ledger entry dialog into the database named on the command line,
// one after the other, until it is killed. It writes "ready" once the dialog is open, then the
// cheque number of each entry after the dialog has saved it and proposed the next one.
//
//   entry_save_child <database> <type> <count> <user>
//
// saves <count> entries of the type as <user> instead, as one of two programs entering at once:
// after "ready" it waits for a line on its input, then, with a pause of a few milliseconds for
// the typing of each entry, writes for each save the number the
// dialog proposed, the number stored and 1 when the user was told of the change (0 otherwise),
// separated by tabs, and ends.
#include "ScriptedDialogue.h"
#include "entry/ui/frmTransactionNew.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/core/GridArray.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void report(const QString& line)
{
    const QByteArray text = line.toUtf8() + '\n';
    // Straight to the pipe: nothing may wait in a buffer when the kill comes.
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        ::_exit(3);
}

// The number of the entry this user saved last.
QString lastStored(const QString& user)
{
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT DocNo FROM Transactions WHERE CreatedBy = ? ORDER BY Val(TNo) DESC"),
                                          {user}, dbOpenSnapshot);
    return rs->Eof() ? QString() : rs->Fields(0).asString();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2 && argc != 5)
        return 2;
    const bool counted = argc == 5;
    const QString user = counted ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("CRASH");
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(QString::fromLocal8Bit(argv[1]));
    CurrentUser.setUserName(user);
    WorkCalendar.setCurrentDate(QDate(2024, 6, 15));
    AppLanguage.setLanguage(1);
    // "Transaction saved" is answered at once; a second line in it tells of a changed number.
    bool told = false;
    ScriptedDialogue boxes;
    boxes.answerEverythingWith([&told](const ScriptedDialogue::Shown& box) {
        told = told || box.prompt.contains(u'\n');
        return int(BoxCodes::Ok);
    });

    frmTransactionNew entry;
    entry.setTType(counted ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("C"));
    entry.setAccNo(QStringLiteral("005.012"));
    entry.show();
    auto* docNo = entry.findChild<QLineEdit*>(QStringLiteral("txtDocNo"));
    auto* save = entry.findChild<QPushButton*>(QStringLiteral("cmdPost"));
    if (!docNo || !save)
        return 4;
    report(QStringLiteral("ready"));
    if (counted) {
        std::string go;
        std::getline(std::cin, go);
        for (int k = QByteArray(argv[3]).toInt(); k > 0; --k) {
            entry.Entry().MainLine()->setValue(0, 2, QStringLiteral("10"));
            entry.Entry().Splits()->setValue(0, 0, QStringLiteral("004.001"));
            entry.Entry().Splits()->setValue(0, 2, QStringLiteral("10"));
            const QString proposed = docNo->text();
            // The user types for a moment, as the other program saves.
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * (k % 8)));
            told = false;
            save->click();
            const QString stored = lastStored(user);
            report(proposed + u'\t' + stored + u'\t' + (told ? u'1' : u'0'));
        }
        return 0;
    }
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
