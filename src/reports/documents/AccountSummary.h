#pragma once

#include "platform/format/Currency.h"

#include <QHash>
#include <QString>
#include <vector>

class Printout;

// The closing summary of the receipt list and the receipts analysis: every account the listed
// receipts touch, netted, in the order the accounts first occurred (never sorted).
class AccountSummary
{
public:
    struct Entry
    {
        QString accNo;
        QString accName;
        Currency net;
    };

    // Adds to the entry of accNo (exact text), which takes the given name, or appends one.
    void Add(const QString& accNo, const QString& accName, Currency amount);
    const std::vector<Entry>& entries() const { return m_entries; }

    // The summary on a page of its own, as one table in the font in force: a positive net in
    // the debit column, anything else (zero too) in the credit column.
    void PrintPage(Printout& out) const;

private:
    std::vector<Entry> m_entries;
    // Each entry's place by its account number: a list adds once for every line it prints.
    QHash<QString, std::size_t> m_index;
};
