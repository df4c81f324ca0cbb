#pragma once

#include <QString>

class Printout;

// The layout the receipt, receipts analysis and cheque lists share: a portrait document under
// its title, and the rows of each bank or cash account on pages of their own under a heading.
class AccountPages
{
public:
    explicit AccountPages(Printout& out) : m_out(out) {}

    // StartDoc, the title line, portrait, boxed rows; the first row opens a table.
    void Start(const QString& title);
    // The heading when accNo is not the current account: a new page before every heading but
    // the first; the next row opens a new table under its column headers.
    void Heading(const QString& accNo, const QString& accName);

    // SELECT and FROM of the rows the receipt and cheque lists print: one line of a
    // transaction with the transaction's date, number, type, document and detail, and the
    // line's account name and type. The caller adds WHERE and ORDER BY.
    static QString DocumentLinesSql();

private:
    Printout& m_out;
    QString m_account;
    bool m_first = true;
};
