#include "entry/LedgerRows.h"

#include "entry/LedgerViewRules.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/db/RowStream.h"
#include "platform/db/SqlFunctions.h"
#include "platform/format/Format.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Windows kept before they are dropped: a few screens back and forth.
constexpr int KeptWindows = 32;
constexpr int FieldCount = 10;

int digitOf(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

int digitOf(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// A transaction number held as a number: digits only, without a leading nought, that give
// back the same text. Read from a line's bytes as they are stored, or from a text.
template <typename Text>
bool wholeNumber(const Text& tno, qint32& number)
{
    if (tno.isEmpty() || tno.size() > 9 || (tno.size() > 1 && digitOf(tno.at(0)) == 0))
        return false;
    qint32 n = 0;
    for (const auto c : tno) {
        const int digit = digitOf(c);
        if (digit < 0)
            return false;
        n = n * 10 + digit;
    }
    number = n;
    return true;
}

// The statement of a window: the view's statement narrowed to the window's transactions, a
// fixed number of them so its text is translated once.
const QString& windowSql()
{
    static const QString sql = [] {
        QStringList marks;
        for (int i = 0; i < LedgerRows::WindowRows; ++i)
            marks << QStringLiteral("?");
        return LedgerViewRules::BaseQuery() + QStringLiteral(" AND TLines.TNo IN (") + marks.join(u',') + u')';
    }();
    return sql;
}

// A date's place in time, in milliseconds, from its stored text ("yyyy-MM-dd" or
// "yyyy-MM-dd hh:mm:ss", read digit by digit); anything else as the engine reads it, none first.
qint64 sortTime(const RowStream& rows, int column)
{
    if (rows.IsNull(column))
        return std::numeric_limits<qint64>::min();
    const QByteArrayView text = rows.Text(column);
    const auto digits = [&text](int from, int length, int& n) {
        n = 0;
        for (int i = from; i < from + length; ++i) {
            const char c = text.at(i);
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + (c - '0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if ((text.size() == 10 || text.size() == 19) && text.at(4) == '-' && text.at(7) == '-' && digits(0, 4, y)
        && digits(5, 2, mo) && digits(8, 2, d)
        && (text.size() == 10
            || ((text.at(10) == ' ' || text.at(10) == 'T') && text.at(13) == ':' && text.at(16) == ':'
                && digits(11, 2, h) && digits(14, 2, mi) && digits(17, 2, se)))) {
        const QDate date(y, mo, d);
        const QTime time(h, mi, se);
        if (date.isValid() && time.isValid())
            return date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
    }
    const QDateTime at = rows.Value(column).toDateTime();
    return at.date().toJulianDay() * 86400000 + at.time().msecsSinceStartOfDay();
}

// The transactions' dates in the order of their numbers, read alongside lines in the same
// order: a step a transaction while the lines are close together, a new start at the line's
// number where it lies further on (one seek instead of many steps).
class TransactionDates
{
public:
    // The date of the transaction numbered `tno` (a line's number as stored, each past the
    // last asked for); false without one.
    bool find(QByteArrayView tno, qint64& when)
    {
        bool started = false;
        for (int skipped = 0;; ++skipped) {
            if (!started && (!m_rows || skipped == MaxSkipped)) {
                const QVariantList from{QString::fromUtf8(tno)};
                if (m_rows)
                    m_rows->Restart(from);
                else
                    m_rows.emplace(*MainDatabase,
                                   QStringLiteral("SELECT TNo, TDate FROM Transactions WHERE TNo >= ? ORDER BY TNo"), from);
                m_more = m_rows->Next();
                started = true;
            }
            if (!m_more)
                return false;
            const QByteArrayView at = m_rows->Text(0);
            const int order = at == tno ? 0 : compareJetTextUtf8(at, tno);
            if (order == 0) {
                when = sortTime(*m_rows, 1);
                return true;
            }
            if (order > 0)
                return false;
            m_more = m_rows->Next();
        }
    }

private:
    // Steps before a new start pays (measured: 8 beats 16 on a ledger of one transaction in 56).
    static constexpr int MaxSkipped = 8;
    std::optional<RowStream> m_rows;
    bool m_more = false;
};

} // namespace

LedgerRows::LedgerRows()
{
    m_shown.order = LedgerViewRules::DateOrder();
}

LedgerRows::Lines LedgerRows::Read(const QString& accNo, const QString& order)
{
    Lines lines;
    lines.accNo = accNo;
    lines.order = order;
    if (order == LedgerViewRules::DateOrder())
        lines.readInDateOrder();
    else
        lines.readInOrder();
    lines.tnos.shrink_to_fit();
    lines.balances.Squeeze();
    return lines;
}

void LedgerRows::Show(Lines lines)
{
    m_toShow = std::move(lines);
}

void LedgerRows::Requery()
{
    if (!m_toShow)
        m_toShow = Read(m_shown.accNo, m_shown.order);
    m_shown = std::move(*m_toShow);
    m_toShow.reset();
}

qint32 LedgerRows::Lines::keyOf(const RowStream& rows, int column)
{
    // Most numbers are whole ones: read from the bytes without a text of their own.
    const QByteArrayView text = rows.Text(column);
    qint32 number = 0;
    if (wholeNumber(text, number))
        return number;
    number = -1 - qint32(otherTNos.size());
    otherTNos << (rows.IsNull(column) ? QString() : QString::fromUtf8(text));
    return number;
}

void LedgerRows::Lines::readInOrder()
{
    RowStream rows(*MainDatabase,
                   QStringLiteral("SELECT TLines.TNo, TLines.Amount FROM Transactions INNER JOIN TLines "
                                  "ON Transactions.TNo = TLines.TNo WHERE TLines.AccNo = ? ORDER BY ")
                       + order,
                   {accNo});
    while (rows.Next()) {
        tnos.push_back(keyOf(rows, 0));
        balances.Append(RunningBalance::AmountOf(rows.Value(1)));
    }
}

void LedgerRows::Lines::readInDateOrder()
{
    // The date order sorted here: SQLite's sort of the joined lines costs as much again as
    // reading them. By date (none first), then by the transaction number's value; 24 bytes a
    // line while it sorts.
    struct Line
    {
        qint64 when;
        qint64 amount; // Currency's raw value
        qint32 tno;
    };
    std::vector<Line> lines;
    // The account's lines and the transactions' dates both come from indexes in the order of
    // the transaction numbers, and go side by side, without a lookup a line.
    RowStream own(*MainDatabase, QStringLiteral("SELECT TNo, Amount FROM TLines WHERE AccNo = ? ORDER BY TNo"),
                  {accNo});
    TransactionDates dates;
    qint64 when = 0;
    while (own.Next())
        if (dates.find(own.Text(0), when))
            lines.push_back({when, RunningBalance::AmountOf(own.Value(1)).raw(), keyOf(own, 0)});
    // The value of a number other than a whole one ("OLD7" is nought).
    std::vector<double> otherValues;
    for (const QString& tno : std::as_const(otherTNos))
        otherValues.push_back(vb::Val(tno));
    const auto value = [&otherValues](qint32 tno) { return tno >= 0 ? double(tno) : otherValues[size_t(-1 - tno)]; };
    std::stable_sort(lines.begin(), lines.end(), [&value](const Line& a, const Line& b) {
        return a.when != b.when ? a.when < b.when : value(a.tno) < value(b.tno);
    });
    tnos.reserve(lines.size());
    balances.Reserve(int(lines.size()));
    for (const Line& line : lines) {
        tnos.push_back(line.tno);
        balances.Append(Currency::fromRaw(line.amount));
    }
}

QStringList LedgerRows::Fields() const
{
    return {QStringLiteral("TNo"),   QStringLiteral("TSeq"),  QStringLiteral("AccNo"),   QStringLiteral("Amount"),
            QStringLiteral("TDate"), QStringLiteral("TType"), QStringLiteral("DocNo"),   QStringLiteral("TDetail"),
            QStringLiteral("Status"), QStringLiteral("Notes")};
}

QString LedgerRows::Lines::tnoText(int row) const
{
    const qint32 n = tnos[size_t(row)];
    return n >= 0 ? QString::number(n) : otherTNos.at(-1 - n);
}

QVariant LedgerRows::Value(int row, int field) const
{
    if (row < 0 || row >= Count() || field < 0 || field >= FieldCount)
        return QVariant();
    const QVariantList* values = m_shown.row(row);
    return values && !values->isEmpty() ? values->at(field) : QVariant();
}

int LedgerRows::Lines::Find(const QString& tno) const
{
    qint32 number = 0;
    if (!wholeNumber(tno, number)) {
        const int other = int(otherTNos.indexOf(tno));
        if (other < 0)
            return -1;
        number = -1 - other;
    }
    for (size_t i = 0; i < tnos.size(); ++i)
        if (tnos[i] == number)
            return int(i);
    return -1;
}

void LedgerRows::Lines::ReadAround(int row, int rows) const
{
    if (Count() == 0)
        return;
    const int last = qBound(0, row + rows, Count() - 1) / WindowRows;
    for (int window = qBound(0, row - rows, Count() - 1) / WindowRows; window <= last; ++window)
        if (!windows.contains(window))
            readWindow(window);
}

const QVariantList* LedgerRows::Lines::row(int row) const
{
    const int window = row / WindowRows;
    auto it = windows.constFind(window);
    if (it == windows.constEnd()) {
        readWindow(window);
        it = windows.constFind(window);
    }
    return &it->at(row % WindowRows);
}

void LedgerRows::Lines::readWindow(int window) const
{
    if (windows.size() >= KeptWindows)
        windows.clear();
    const int first = window * WindowRows;
    const int end = qMin(first + WindowRows, Count());
    QVariantList parameters{accNo};
    for (int r = first; r < end; ++r)
        parameters << tnoText(r);
    while (parameters.size() < 1 + WindowRows)
        parameters << parameters.at(1);
    // The window's lines by transaction; each row takes a line of its transaction with its
    // amount (a transaction may hold several lines of the account), else any left of it.
    QHash<QString, QList<QVariantList>> lines;
    auto rs = MainDatabase->OpenRecordset(windowSql(), parameters, dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
        QVariantList values;
        values.reserve(FieldCount);
        for (int f = 0; f < FieldCount; ++f)
            values << rs->Fields(f).Value();
        lines[values.at(TNo).toString()] << values;
    }
    rs->Close();
    QList<QVariantList> rows;
    rows.reserve(end - first);
    for (int r = first; r < end; ++r) {
        QList<QVariantList>& candidates = lines[tnoText(r)];
        const Currency amount = balances.AmountAt(r);
        qsizetype pick = -1;
        for (qsizetype i = 0; i < candidates.size() && pick < 0; ++i)
            if (RunningBalance::AmountOf(candidates.at(i).at(Amount)) == amount)
                pick = i;
        if (pick < 0 && !candidates.isEmpty())
            pick = 0;
        // A line gone since the requery shows empty.
        rows << (pick < 0 ? QVariantList() : candidates.takeAt(pick));
    }
    windows.insert(window, rows);
}
