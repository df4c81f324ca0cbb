/*
 * Draws the reconciliation report of one bank statement on a VSPrinter, and names and recognises
 * its saved files. Draw fetches the account for the header line, then writes between StartDoc and
 * EndDoc the opening balance, four sections read from the database and the two closing balances,
 * one table after another. Each section is a query run by section, which writes nothing when no
 * rows come back. Rows dated with the reconciliation placeholder date make up the previous-year
 * sections and are kept out of the others.
 */
#include "entry/ReconReport.h"

#include "entry/Reconciliation.h"
#include "foundation/Globals.h"
#include "ledger/clsAccount.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"

#include <QRegularExpression>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Five cells a row, one for each header title: date, document number, detail, debit and credit.
const QString ColumnFormat = QStringLiteral("<1000|<1000|<4000|>1440|>1440");
const double BodyPoints = 7;

QStringList header()
{
    // Language 0 gets the first set of titles, any other language the second.
    return VSPrinter::splitCells(AppLanguage.Language() == 0 ? QStringLiteral("Datum|Dok Nr|Detail|Debiet|Krediet")
                                                             : QStringLiteral("Date|Doc No|Detail|Debit|Credit"));
}

QString rowDate(const QDate& date)
{
    return vb::Format(date, QStringLiteral("DD/MM/YYYY"));
}

void heading(VSPrinter& vp, const QString& text)
{
    vp.setText(CrLf);
    vp.Font().setSize(BodyPoints);
    vp.setFontBold(true);
    vp.setText(text);
    vp.setText(CrLf);
    vp.Font().setSize(BodyPoints);
    vp.setFontBold(false);
}

QString selectCleared()
{
    // The base of three of the sections; the account number is its first "?", and each section
    // adds its own conditions and values after it.
    return QStringLiteral(" SELECT Accounts.AccNo, Accounts.AccName, Transactions.DocNo, Transactions.TDetail, "
                          "TLines.Amount, Transactions.TDate")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo")
           + QStringLiteral(" WHERE Accounts.AccNo = ?");
}

// One section: its title and table, or nothing at all without rows.
void section(VSPrinter& vp, const char* title, const QString& sql, const QVariantList& parameters)
{
    auto rs = MainDatabase->OpenRecordset(sql, parameters, dbOpenSnapshot);
    // False only for the first row, so the title is written once, just before that row, and each
    // later row is passed with append set.
    bool append = false;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (!append) {
            vp.setText(CrLf + txt(title) + CrLf);
        }
        vp.AddTableCells(ColumnFormat, header(),
                         QStringList{rowDate(rs->Fields(QStringLiteral("TDate")).asDate()),
                                     rs->Fields(QStringLiteral("DocNo")).asString(),
                                     rs->Fields(QStringLiteral("TDetail")).asString()}
                             + ReconReport::AmountCells(rs->Fields(QStringLiteral("Amount")).asCurrency()),
                         append);
        append = true;
    }
}

} // namespace

QStringList ReconReport::AmountCells(Currency amount)
{
    // All three format sections are alike, so the side alone tells the sign: -12.5 gives an empty
    // debit and a credit of 12.50, while 12.5 and zero go to the debit.
    const QString text = vb::Format(amount, QStringLiteral("#,##0.00;#,##0.00;#,##0.00"));
    return amount.isNegative() ? QStringList{QString(), text} : QStringList{text, QString()};
}

bool ReconReport::IsReportAccNo(const QString& accNo)
{
    // Three digits, a point and three digits, as "005.012"; "05.012" or anything longer fails.
    static const QRegularExpression form(QStringLiteral("^[0-9]{3}\\.[0-9]{3}$"));
    return form.match(accNo).hasMatch();
}

bool ReconReport::IsReportFileName(const QString& name)
{
    // The form FileName builds: eight date digits, an account number such as "005.012" and the
    // .rcs ending, in any case.
    static const QRegularExpression form(QStringLiteral("^[0-9]{8}\\.[0-9]{3}\\.[0-9]{3}\\.rcs$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return form.match(name).hasMatch();
}

QString ReconReport::FileName(const QDate& statementDate, const QString& accNo)
{
    return statementDate.toString(QStringLiteral("yyyyMMdd")) + u'.' + accNo + QStringLiteral(".rcs");
}

void ReconReport::Draw(VSPrinter& vp, const Statement& s)
{
    clsAccount account;
    // The account read here serves only the number and name in the header line.
    account.TFetch(QVariant(s.accNo));
    // Rows carrying this date are the previous-year items; each section's query either takes only
    // them or leaves them out.
    const QDate placeholder = Reconciliation::PlaceholderDate();

    vp.StartDoc();
    vp.AddHeaderLine({txt("Rekonsiliasie verslag|Reconciliation report") + QStringLiteral(" - ") + rowDate(s.date)
                      + QStringLiteral("    (") + account.AccNo() + u' ' + account.AccName() + u')'});

    heading(vp, AppLanguage.Language() == 0 ? QStringLiteral("Bankstaat") : QStringLiteral("Bank statement"));
    vp.AddTableCells(ColumnFormat, header(),
                     QStringList{QString(), QString(), txt("Opening saldo op bankstaat|Opening balance on bankstatement")}
                         + AmountCells(s.opening),
                     false);

    // Cleared items only up to the statement date: later ones stay ticked for the next statement.
    section(vp, "Verrekende transaksies|Cleared transactions",
            selectCleared()
                + QStringLiteral(" AND Transactions.tDate <> ? AND Transactions.Status = 'C' AND Transactions.TDate <= ?"
                                 " ORDER BY Transactions.TDate, Transactions.DocNo"),
            {s.accNo, placeholder, s.date});
    // Previous-year items have neither a statement-date limit nor an order: every cleared one is
    // listed.
    section(vp, "Verrekende transaksies uit vorige jaar|Cleared transactions from previous year",
            selectCleared() + QStringLiteral(" AND Transactions.tDate = ? AND Transactions.Status = 'C'"),
            {s.accNo, placeholder});

    vp.setText(CrLf + txt("Sluiting saldo op bankstaat|Closing balance on bankstatement") + CrLf);
    vp.AddTableCells(ColumnFormat, header(), QStringList{QString(), QString(), QString()} + AmountCells(s.closing), false);

    // Rows whose Status passes Status & '' = '' are the uncleared ones, with the same placeholder
    // and statement-date limits as the cleared section; this query selects its own columns, all
    // four that section reads among them.
    section(vp, "Onverrekende transaksies|Uncleared transactions",
            QStringLiteral("SELECT Transactions.TDetail, Transactions.TDate, Transactions.DocNo, Transactions.Status, "
                           "Transactions.TType, TLines.Amount ")
                + QStringLiteral(" FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo ")
                + QStringLiteral(" WHERE Tlines.AccNo = ? AND Status & '' = '' AND Transactions.tDate <> ? "
                                 "AND Transactions.TDate <= ? ORDER BY Transactions.TDate, Transactions.DocNo"),
            {s.accNo, placeholder, s.date});
    section(vp, "Onverrekende transaksies uit vorige jaar|Uncleared transactions from previous year",
            selectCleared() + QStringLiteral(" AND Transactions.tDate = ? AND Status & '' = '' "), {s.accNo, placeholder});

    // The account's own balance comes last, in its own table and dated with the work date rather
    // than the statement date.
    heading(vp, AppLanguage.Language() == 0 ? QStringLiteral("Rekening") : QStringLiteral("Account"));
    vp.AddTableCells(ColumnFormat, header(),
                     QStringList{rowDate(s.workDate), QString(), txt("Sluiting saldo in rekening|Closing balance in Account")}
                         + AmountCells(s.accountBalance),
                     false);
    vp.EndDoc();
}
