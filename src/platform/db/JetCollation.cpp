#include "platform/db/SqlFunctions.h"

#include <QString>
#include <sqlite3.h>

namespace {

// Primary key: case folded without accents; ties broken by the folded text with its accents,
// so "ê" equals "Ê" but not "e", and sorts next to it.
QString baseLetters(const QString& folded)
{
    const QString d = folded.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out;
}

int slowCompare(const unsigned char* a, int n1, const unsigned char* b, int n2)
{
    return compareJetText(QString::fromUtf8(reinterpret_cast<const char*>(a), n1),
                          QString::fromUtf8(reinterpret_cast<const char*>(b), n2));
}

int collate(void*, int n1, const void* p1, int n2, const void* p2)
{
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    const int n = n1 < n2 ? n1 : n2;
    // Plain ASCII compares byte by byte with letters folded; anything else takes the slow way.
    for (int i = 0; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if ((x | y) & 0x80)
            return slowCompare(a, n1, b, n2);
        if (x == y)
            continue;
        x = (x >= 'A' && x <= 'Z') ? x + 32 : x;
        y = (y >= 'A' && y <= 'Z') ? y + 32 : y;
        if (x != y)
            return x < y ? -1 : 1;
    }
    for (int i = n; i < n1; ++i)
        if (a[i] & 0x80)
            return slowCompare(a, n1, b, n2);
    for (int i = n; i < n2; ++i)
        if (b[i] & 0x80)
            return slowCompare(a, n1, b, n2);
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

} // namespace

int compareJetText(const QString& a, const QString& b)
{
    const QString fa = a.toCaseFolded(), fb = b.toCaseFolded();
    const int primary = baseLetters(fa).compare(baseLetters(fb));
    if (primary != 0)
        return primary < 0 ? -1 : 1;
    const int secondary = fa.compare(fb);
    return secondary < 0 ? -1 : (secondary > 0 ? 1 : 0);
}

void registerJetCollation(sqlite3* db)
{
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, collate);
}
