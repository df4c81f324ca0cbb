#pragma once

#include "platform/format/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

class VSPrinter;

// The reconciliation report, drawn into a renderer without a window: the statement's opening
// balance, the items cleared against it (this year's, then the previous years'), the
// statement's closing balance, the items still uncleared, and the account's own balance. It
// reads the ticks as they stand before completion ("C", placeholders still there).
class ReconReport
{
public:
    struct Statement
    {
        QString accNo;
        QDate date;
        Currency opening;
        Currency closing;
        Currency accountBalance; // the books up to the statement date
        QDate workDate;
    };

    // Draws the whole document (StartDoc .. EndDoc) onto vp, whose header holds the
    // congregation title. Engine errors go to the caller.
    static void Draw(VSPrinter& vp, const Statement& statement);

    // "YYYYMMDD.GGG.MMM.rcs"; a report is saved only for an account number GGG.MMM.
    static bool IsReportAccNo(const QString& accNo);
    // Whether a name is one FileName gives (the extension in any case).
    static bool IsReportFileName(const QString& name);
    static QString FileName(const QDate& statementDate, const QString& accNo);
    // The amount in its column: "<amount>|" under Debit (zero too), "|<amount>" under Credit.
    static QStringList AmountCells(Currency amount);
};
