#include "reports/wards/WardIncomeSums.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/db/LikePattern.h"
#include "platform/db/RowStream.h"
#include "platform/db/SqlFunctions.h"
#include "reports/wards/WardMonths.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace {

// A text as the engine's comparison tells texts apart: it takes two texts as equal exactly when
// their case-folded forms are, so plain ASCII needs only its capitals folded.
QByteArray groupKey(QByteArrayView text)
{
    QByteArray key(text.data(), text.size());
    for (char& c : key) {
        if (c & 0x80)
            return QString::fromUtf8(text).toCaseFolded().toUtf8();
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
    return key;
}

// A transaction number's key: a whole number as itself, any other text by its group key.
class TransactionPlaces
{
public:
    void set(QByteArrayView tno, qint32 place)
    {
        if (const qint64 n = whole(tno); n >= 0) {
            if (size_t(n) >= m_byNumber.size())
                m_byNumber.resize(std::max(size_t(n) + 1, m_byNumber.size() * 2), -1);
            m_byNumber[size_t(n)] = place;
        } else {
            m_others.insert(groupKey(tno), place);
        }
    }
    qint32 get(QByteArrayView tno) const
    {
        if (const qint64 n = whole(tno); n >= 0)
            return size_t(n) < m_byNumber.size() ? m_byNumber[size_t(n)] : -1;
        return m_others.isEmpty() ? -1 : m_others.value(groupKey(tno), -1);
    }

private:
    // Numbers from here on are keyed as text: a table indexed by number would take four bytes
    // for every number below the highest, gigabytes for one transaction numbered 999999999.
    static constexpr qint64 DenseLimit = qint64(1) << 24;

    // Digits only, without a leading nought, below DenseLimit; else -1.
    static qint64 whole(QByteArrayView tno)
    {
        if (tno.isEmpty() || tno.size() > 9 || (tno.size() > 1 && tno.at(0) == '0'))
            return -1;
        qint64 n = 0;
        for (const char c : tno) {
            if (c < '0' || c > '9')
                return -1;
            n = n * 10 + (c - '0');
        }
        return n < DenseLimit ? n : -1;
    }

    std::vector<qint32> m_byNumber;
    QHash<QByteArray, qint32> m_others;
};

// Distinct texts by group key, each with the first text seen of it; the texts as they come are
// looked up as they are first, without a key made for each.
struct Groups
{
    QHash<QByteArray, int> byKey;
    QStringList texts;
    QHash<QByteArray, int> byText; // -1: a text left out

    int add(QByteArrayView text)
    {
        const QByteArray key = groupKey(text);
        auto it = byKey.constFind(key);
        if (it == byKey.constEnd()) {
            it = byKey.insert(key, int(texts.size()));
            texts << QString::fromUtf8(text);
        }
        return *it;
    }
    // The group of a text: one it belongs to, else a new one when take(text) holds, else -1.
    template <typename Take>
    int find(QByteArrayView text, const Take& take)
    {
        const auto known = byText.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (known != byText.constEnd())
            return *known;
        const auto grouped = byKey.constFind(groupKey(text));
        const int group = grouped != byKey.constEnd() ? *grouped : take(text) ? add(text) : -1;
        byText.insert(QByteArray(text.data(), text.size()), group);
        return group;
    }
    // The groups in the engine's text order.
    std::vector<int> ordered() const
    {
        std::vector<int> order(size_t(texts.size()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return compareJetText(texts.at(a), texts.at(b)) < 0; });
        return order;
    }
};

// The calendar month of a stored date's text "yyyy-MM-dd...".
int monthOf(QByteArrayView date)
{
    return (date.at(5) - '0') * 10 + (date.at(6) - '0');
}

// An amount as stored; a number beyond an amount's range as nought.
Currency amountOf(const QVariant& stored)
{
    if (stored.metaType().id() == qMetaTypeId<Currency>())
        return stored.value<Currency>();
    return Currency::tryFromDouble(stored.toDouble()).value_or(Currency());
}

} // namespace

std::vector<WardIncomeSums::AccountRow> WardIncomeSums::Read(const QDate& from, const QDate& to,
                                                             const QString& wardPattern)
{
    Groups accounts;
    QStringList names;
    {
        RowStream rows(*MainDatabase, QStringLiteral("SELECT AccNo, AccName FROM Accounts WHERE AccType = ?"),
                       {int(AccountType::IncomeAndExpenditure)});
        while (rows.Next())
            if (accounts.add(rows.Text(0)) == names.size())
                names << rows.Value(1).toString();
    }
    // The period's transactions with a ward: ward * 12 + calendar month - 1, by number. Dates
    // are compared as stored, in their text, as the statement compared them.
    Groups wards;
    TransactionPlaces places;
    const QByteArray first = from.toString(Qt::ISODate).toLatin1();
    const QByteArray last = to.toString(Qt::ISODate).toLatin1();
    {
        // Each ward's text is matched once; a statement's condition would match it a line.
        const LikePattern pattern(wardPattern);
        const auto wanted = [&pattern](QByteArrayView ward) {
            return !ward.isEmpty() && pattern.matches(QString::fromUtf8(ward));
        };
        RowStream rows(*MainDatabase, QStringLiteral("SELECT TNo, TDate, Wyk FROM Transactions"), {});
        while (rows.Next()) {
            if (!rows.IsText(1) || rows.IsNull(2))
                continue;
            const QByteArrayView date = rows.Text(1);
            if (date.size() < 7 || date.compare(first) < 0 || date.compare(last) > 0)
                continue;
            const int month = monthOf(date);
            if (month < 1 || month > 12)
                continue;
            const int ward = wards.find(rows.Text(2), wanted);
            if (ward >= 0)
                places.set(rows.Text(0), ward * 12 + month - 1);
        }
    }
    const size_t wardCount = size_t(wards.texts.size());
    const size_t accountCount = size_t(accounts.texts.size());
    // By account, ward and calendar month.
    std::vector<Currency> sums(accountCount * wardCount * 12);
    std::vector<bool> seen(accountCount * wardCount, false);
    if (wardCount > 0 && accountCount > 0) {
        // The lines of the income and expenditure accounts only, an account's lines together.
        RowStream rows(*MainDatabase,
                       QStringLiteral("SELECT TLines.TNo, Accounts.AccNo, TLines.Amount FROM Accounts INNER JOIN TLines "
                                      "ON Accounts.AccNo = TLines.AccNo WHERE Accounts.AccType = ?"),
                       {int(AccountType::IncomeAndExpenditure)});
        QByteArray lastAccNo;
        int account = -1;
        while (rows.Next()) {
            const qint32 place = places.get(rows.Text(0));
            if (place < 0)
                continue;
            const QByteArrayView accNo = rows.Text(1);
            if (account < 0 || accNo != lastAccNo) {
                account = accounts.find(accNo, [](QByteArrayView) { return false; });
                lastAccNo = accNo.toByteArray();
                if (account < 0)
                    continue;
            }
            const size_t at = size_t(account) * wardCount + size_t(place / 12);
            seen[at] = true;
            if (!rows.IsNull(2))
                sums[at * 12 + size_t(place % 12)] += amountOf(rows.Value(2));
        }
    }
    std::vector<AccountRow> out;
    const std::vector<int> accountOrder = accounts.ordered();
    for (const int w : wards.ordered()) {
        for (const int a : accountOrder) {
            const size_t at = size_t(a) * wardCount + size_t(w);
            if (!seen[at])
                continue;
            AccountRow row{wards.texts.at(w), accounts.texts.at(a), names.at(a), {}};
            for (int month = 1; month <= 12; ++month) {
                const Currency amount = sums[at * 12 + size_t(month - 1)];
                row.amounts[0] += amount;
                row.amounts[size_t(WardMonths::PositionOfMonth(month))] += amount;
            }
            out.push_back(std::move(row));
        }
    }
    return out;
}
