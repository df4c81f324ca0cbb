/*
 * Keeps the lines in a vector and their keys in a parallel vector, so position p, counted from 1,
 * is index p-1 in both. Every add or remove changes the two vectors together. An empty key is
 * never matched, so any number of lines may lack a key, while a non-empty key is held at most
 * once.
 */
#include "ledger/TLines.h"

#include <stdexcept>

TLine& TLines::Add(const QString& AccNo, Currency Amount, const QString& sKey)
{
    // A duplicate non-empty key throws before anything is appended, leaving both vectors
    // unchanged.
    if (!sKey.isEmpty() && positionOf(sKey) != 0)
        throw std::invalid_argument("TLines: key already in use");
    m_lines.emplace_back(AccNo, Amount);
    m_keys.push_back(sKey);
    return m_lines.back();
}

void TLines::checkPosition(int index) const
{
    if (index < 1 || index > Count())
        throw std::out_of_range("TLines: position out of range");
}

TLine& TLines::Item(int index)
{
    checkPosition(index);
    return m_lines[static_cast<size_t>(index - 1)];
}

const TLine& TLines::Item(int index) const
{
    checkPosition(index);
    return m_lines[static_cast<size_t>(index - 1)];
}

int TLines::positionOf(const QString& key) const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        // Because the empty key never matches, a lookup by "" always reports position 0, which
        // means not found.
        if (!key.isEmpty() && m_keys[i] == key)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

TLine& TLines::Item(const QString& key)
{
    const int p = positionOf(key);
    if (p == 0)
        throw std::out_of_range("TLines: no line under that key");
    return Item(p);
}

void TLines::Remove(int index)
{
    checkPosition(index);
    m_lines.erase(m_lines.begin() + (index - 1));
    m_keys.erase(m_keys.begin() + (index - 1));
}

void TLines::Remove(const QString& key)
{
    const int p = positionOf(key);
    if (p == 0)
        throw std::out_of_range("TLines: no line under that key");
    Remove(p);
}

void TLines::RemoveAll()
{
    m_lines.clear();
    m_keys.clear();
}
