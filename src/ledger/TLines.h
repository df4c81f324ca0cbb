#pragma once

#include "ledger/TLine.h"

#include <QString>
#include <vector>

// The ordered lines of a transaction, counted from 1, each optionally under a text key.
// A reference returned by Add or Item stays valid until the collection next changes.
class TLines
{
public:
    using const_iterator = std::vector<TLine>::const_iterator;
    using iterator = std::vector<TLine>::iterator;

    TLine& Add(const QString& AccNo, Currency Amount, const QString& sKey = QString());
    // Throws std::out_of_range for a position outside 1..Count or an unknown key.
    TLine& Item(int index);
    const TLine& Item(int index) const;
    TLine& Item(const QString& key);
    int Count() const { return static_cast<int>(m_lines.size()); }
    void Remove(int index);
    void Remove(const QString& key);
    void RemoveAll();

    // Walks the lines in order (the collection's enumerator).
    iterator begin() { return m_lines.begin(); }
    iterator end() { return m_lines.end(); }
    const_iterator begin() const { return m_lines.begin(); }
    const_iterator end() const { return m_lines.end(); }

private:
    int positionOf(const QString& key) const;
    void checkPosition(int index) const;

    std::vector<TLine> m_lines;
    std::vector<QString> m_keys; // parallel to m_lines; empty when the line has no key
};
