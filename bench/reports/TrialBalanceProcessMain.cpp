// The trial balance as a whole process, to time from outside against other programs on the same
// transactions:
//
//   trial_balance_process make <dir> [--transactions N]
//       generates the congregation's books (100,000 transactions unless told) into
//       <dir>/books.mdb and writes the same transactions as a plain-text journal,
//       <dir>/books.ledger: a dated entry per transaction, a posting per line on the account
//       "G<group>:<account number>" with its amount;
//   trial_balance_process run <dir>/books.mdb
//       opens the file, logs in, makes the trial balance as on the books' last day to its
//       finished document and ends; it prints the page count.
#include "BenchMainGui.h"
#include "BooksGenerator.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "platform/db/Dao.h"
#include "reports/financial/TrialBalanceReport.h"

#include <QGuiApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Whole cents as "-123.45".
QByteArray amount(Currency value)
{
    const qint64 cents = value.raw() / 100;
    const qint64 whole = std::llabs(cents);
    return (cents < 0 ? "-" : "") + QByteArray::number(whole / 100) + '.'
           + QByteArray::number(whole % 100).rightJustified(2, '0');
}

bool writeJournal(const QString& path)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT Transactions.TNo, Transactions.TDate, Transactions.DocNo, Transactions.TDetail, "
                       "TLines.AccNo, TLines.Amount FROM Transactions INNER JOIN TLines ON "
                       "Transactions.TNo = TLines.TNo ORDER BY Val(Transactions.TNo), TLines.TSeq"),
        dbOpenSnapshot);
    Field tNo = rs->Fields(0), date = rs->Fields(1), docNo = rs->Fields(2), detail = rs->Fields(3),
          accNo = rs->Fields(4), value = rs->Fields(5);
    QString last;
    QByteArray text;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (tNo.asString() != last) {
            last = tNo.asString();
            text += '\n' + date.asDate().toString(QStringLiteral("yyyy/MM/dd")).toLatin1() + ' '
                    + docNo.asString().toUtf8() + ' ' + detail.asString().toUtf8() + '\n';
        }
        const QString account = accNo.asString();
        text += "    G" + account.left(3).toLatin1() + ':' + account.toLatin1() + "    " + amount(value.asCurrency())
                + '\n';
        if (text.size() > (1 << 20)) {
            if (out.write(text) != text.size())
                return false;
            text.clear();
        }
    }
    return out.write(text) == text.size() && out.commit();
}

int make(const QDir& dir, int transactions)
{
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    BooksGenerator::Congregation sizes;
    sizes.transactions = transactions;
    BooksGenerator::EnsureCongregation(sizes, BooksGenerator::LastDate());
    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    if (!writeJournal(journal)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(journal));
        return 1;
    }
    // Every write is committed: the file alone holds the books.
    const QString books = dir.filePath(QStringLiteral("books.mdb"));
    QFile::remove(books);
    if (!QFile::copy(MainDatabase->Name(), books)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(books));
        return 1;
    }
    QFile::setPermissions(books, QFile::ReadOwner | QFile::WriteOwner);
    std::printf("%s\n%s\n", qPrintable(books), qPrintable(journal));
    return 0;
}

int run(const QString& books)
{
    TestProgramFolder folder;
    EndProgramGuard end;
    ProgramGlobalsGuard globals;
    TemplateDatabase::open(books, BooksGenerator::LastDate());
    ReportOptions options;
    options.dateTo = BooksGenerator::LastDate();
    const ReportResult result = TrialBalanceReport::Print(options);
    if (!result.hasDocument())
        return 1;
    std::printf("%d pages\n", result.document().pageCount());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    BenchMain::offscreenUnlessChosen();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The trial balance as a whole process, and its books."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("make <dir> | run <books.mdb>"));
    const QCommandLineOption transactions(QStringLiteral("transactions"), QStringLiteral("Transactions (100000)."),
                                          QStringLiteral("n"), QStringLiteral("100000"));
    parser.addOption(transactions);
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        parser.showHelp(2);
    int code = 2;
    if (args[0] == QLatin1String("make"))
        code = make(QDir(args[1]), parser.value(transactions).toInt());
    else if (args[0] == QLatin1String("run"))
        code = run(args[1]);
    // What the books' generator keeps goes before the QGuiApplication.
    BenchMain::runAtEnd();
    return code;
}
