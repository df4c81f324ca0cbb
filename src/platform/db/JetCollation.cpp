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

// Appends the UTF-16 code units in bytes whose plain byte order is the code units' order.
void appendUnits(QByteArray& out, const QString& s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(char(u));
        } else {
            out.append(char(0x80 + (u >> 12)));
            out.append(char(0x80 | ((u >> 6) & 0x3F)));
            out.append(char(0x80 | (u & 0x3F)));
        }
    }
}

// A text whose byte order and equality are those of the collation (primary letters, a zero byte,
// then the folded text), so grouping sorts with plain compares instead of calling back per compare.
// Other values pass through: they never meet the collation.
void groupKey(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, a[0]);
        return;
    }
    const auto* p = sqlite3_value_text(a[0]);
    const int n = sqlite3_value_bytes(a[0]);
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = !(p[i] & 0x80);
    if (ascii) {
        // Built in SQLite's own memory, which it takes over: one allocation per row and no copy.
        const sqlite3_uint64 size = 2 * sqlite3_uint64(n) + 1;
        auto* out = static_cast<char*>(sqlite3_malloc64(size));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        for (int i = 0; i < n; ++i) {
            const unsigned char x = p[i];
            out[i] = char((x >= 'A' && x <= 'Z') ? x + 32 : x);
            out[n + 1 + i] = out[i];
        }
        out[n] = '\0';
        sqlite3_result_text64(ctx, out, size, sqlite3_free, SQLITE_UTF8);
        return;
    }
    const QString folded = QString::fromUtf8(reinterpret_cast<const char*>(p), n).toCaseFolded();
    QByteArray key;
    appendUnits(key, baseLetters(folded));
    key.append('\0');
    appendUnits(key, folded);
    sqlite3_result_text(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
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

int compareJetTextUtf8(QByteArrayView a, QByteArrayView b)
{
    return collate(nullptr, int(a.size()), a.data(), int(b.size()), b.data());
}

void registerJetCollation(sqlite3* db)
{
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, collate);
    sqlite3_create_function_v2(db, "vp_groupkey", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, groupKey,
                               nullptr, nullptr, nullptr);
}
