/*
 * Reads a stored transaction with its lines through one joined query and builds its reversal from
 * those rows. The first row supplies the header fields, every row adds one negated line, and
 * ReversalDocNo fits the marked document number into the column width.
 */
#include "entry/TransactionDetail.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"

namespace TransactionDetail {

QString Query()
{
    // The outer join keeps a line whose account was deleted, so it is shown and reversed too.
    return QStringLiteral("SELECT Accounts.AccName, Transactions.TDate, Transactions.TType, Transactions.DocNo, "
                          "Transactions.TDetail, Transactions.Status, Transactions.Notes, Transactions.LidNr, "
                          "Transactions.Wyk, TLines.TSeq, TLines.AccNo, TLines.Amount ")
           + QStringLiteral(" FROM Transactions INNER JOIN (TLines LEFT JOIN Accounts ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo ")
           + QStringLiteral(" WHERE Transactions.TNo = ? ORDER BY TSeq");
}

QVariantList Parameters(qint32 tNo)
{
    // Transactions.TNo is text.
    return {QString::number(tNo)};
}

QString ReversalDocNo(const QString& docNo, int width)
{
    const QString marked = docNo + u'*';
    if (width <= 0 || marked.size() <= width)
        return marked;
    qsizetype marks = 0;
    while (marks < docNo.size() && docNo.at(docNo.size() - 1 - marks) == u'*')
        ++marks;
    // Stars are capped at width, so a number made only of stars still fits.
    const qsizetype stars = qMin<qsizetype>(marks + 1, width);
    // "AB123*" at width 6: one mark, two stars, four characters kept, giving "AB12**". "AB12" at
    // width 5 returns "AB12*" above.
    return docNo.left(qMax<qsizetype>(0, qMin(docNo.size() - marks, width - stars))) + QString(stars, u'*');
}

bool BuildReversal(qint32 tNo, const QString& reason, clsTransaction& reversal)
{
    reversal.Clear();
    auto rs = MainDatabase->OpenRecordset(Query(), Parameters(tNo), dbOpenSnapshot);
    // The inner join yields no row for a transaction without lines, so nothing is filled.
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    reversal.setDocNo(ReversalDocNo(rs->Fields(QStringLiteral("DocNo")).asString(),
                                    modCommon::ColumnWidth(QStringLiteral("Transactions"), QStringLiteral("DocNo"))));
    reversal.setNotes(reason);
    reversal.setTDetail(rs->Fields(QStringLiteral("TDetail")).asString());
    reversal.setTType(rs->Fields(QStringLiteral("TType")).asString());
    reversal.setLidNr(rs->Fields(QStringLiteral("LidNr")).asString());
    reversal.setWyk(rs->Fields(QStringLiteral("Wyk")).asString());
    // The reversal keeps the original date and type.
    reversal.setTDate(rs->Fields(QStringLiteral("TDate")).asDate());
    for (; !rs->Eof(); rs->MoveNext())
        reversal.Lines().Add(rs->Fields(QStringLiteral("AccNo")).asString(), -rs->Fields(QStringLiteral("Amount")).asCurrency());
    rs->Close();
    return true;
}

} // namespace TransactionDetail
