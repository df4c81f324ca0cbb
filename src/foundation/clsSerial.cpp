#include "foundation/clsSerial.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"

#include <QRegularExpression>

namespace {

// A number as the original's numeric tests took it: optional blanks, sign, digits, point.
std::optional<QString> plusOne(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    if (ok && whole < std::numeric_limits<qlonglong>::max())
        return QString::number(whole + 1);
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(d + 1, 'g', 15);
}

bool isPlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+(\\.\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace

QString clsSerial::GetSerial(const QString& vKeyName) const
{
    try {
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT SerialNo, AlphaNumeric FROM SerialNumbers WHERE KeyName = ?"),
                                              {vKeyName.toUpper()}, dbOpenSnapshot);
        if (rs->Eof())
            return QStringLiteral("1");
        const QVariant serial = rs->Fields(QStringLiteral("SerialNo")).Value();
        if (serial.isNull())
            throw DaoError(94, QStringLiteral("Invalid use of Null"));
        return IncrementSerial(serial.toString(), rs->Fields(QStringLiteral("AlphaNumeric")).asBool());
    } catch (const DaoError& e) {
        if (e.isRefusal())
            throw;
        modCommon::FatalError(QStringLiteral("GetSerial"), e);
    }
}

QString clsSerial::NextTNO() const
{
    std::shared_ptr<Recordset> rs;
    try {
        rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'"),
                                         dbOpenDynaset);
        if (rs->Eof())
            return QStringLiteral("1");
    } catch (const DaoError& e) {
        if (e.isRefusal())
            throw;
        modCommon::FatalError(QStringLiteral("NextTNo"), e);
    }
    // Another user may hold the row for a moment: one more try, then the caller decides.
    try {
        rs->Edit();
    } catch (const DaoError&) {
        rs->Edit();
    }
    try {
        const QVariant serial = rs->Fields(QStringLiteral("SerialNo")).Value();
        if (serial.isNull())
            throw DaoError(94, QStringLiteral("Invalid use of Null"));
        const std::optional<QString> next = plusOne(serial.toString());
        if (!next)
            throw DaoError(13, QStringLiteral("Type mismatch"));
        rs->Fields(QStringLiteral("SerialNo")).setValue(*next);
        rs->Update();
        return *next;
    } catch (const DaoError& e) {
        if (e.isRefusal())
            throw;
        modCommon::FatalError(QStringLiteral("NextTNo"), e);
    }
}

void clsSerial::SaveSerial(const QString& vKeyName, const QString& vSerial) const
{
    const QString key = vKeyName.toUpper();
    // Values are bound, so a quote in a typed document number is stored as typed. The row is
    // updated when it is there; a missing row is made only for a plain number, by an insert
    // that adds nothing when the row exists meanwhile: no statement here fails on a duplicate.
    try {
        MainDatabase->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = ? WHERE KeyName = ?"), {vSerial, key},
                              dbFailOnError);
        if (MainDatabase->RecordsAffected() == 0 && isPlainNumber(vSerial))
            MainDatabase->Execute(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) "
                                                 "SELECT ?, ?, False FROM (SELECT Count(*) AS Found FROM SerialNumbers "
                                                 "WHERE KeyName = ?) AS Existing WHERE Existing.Found = 0"),
                                  {key, vSerial, key}, dbFailOnError);
    } catch (const DaoError& e) {
        if (e.isRefusal())
            throw;
        modCommon::FatalError(QStringLiteral("SaveSerial"), e);
    }
}

QString clsSerial::TakeNumber(const QString& vKeyName, const QString& docNo, const QString& proposed) const
{
    const QString key = vKeyName.toUpper();
    QVariant last;
    bool alphanumeric = false;
    try {
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT SerialNo, AlphaNumeric FROM SerialNumbers WHERE KeyName = ?"),
                                              {key}, dbOpenSnapshot);
        if (!rs->Eof()) {
            last = rs->Fields(QStringLiteral("SerialNo")).Value();
            alphanumeric = rs->Fields(QStringLiteral("AlphaNumeric")).asBool();
        }
    } catch (const DaoError& e) {
        if (e.isRefusal())
            throw;
        modCommon::FatalError(QStringLiteral("GetSerial"), e);
    }
    QString number = docNo;
    // Only a kept proposal gives way: one the series has issued meanwhile was saved elsewhere.
    const bool kept = !proposed.isEmpty() && docNo == proposed;
    if (kept && !last.isNull()) {
        const QString issued = last.toString();
        if (CompareSerials(proposed, issued, alphanumeric).value_or(1) <= 0) {
            const QString next = IncrementSerial(issued, alphanumeric);
            if (!next.isEmpty())
                number = next;
        }
    }
    // A typed number becomes the series' last even behind it: a new receipt or cheque book
    // goes on from its own numbers.
    SaveSerial(key, number);
    return number;
}

std::optional<int> clsSerial::CompareSerials(const QString& a, const QString& b, bool alphanumeric)
{
    if (alphanumeric) {
        // Counting in 0-9 and A-Z: a longer number comes later, and digits before letters.
        const QString x = a.trimmed().toUpper();
        const QString y = b.trimmed().toUpper();
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        const int c = x.compare(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    bool okA = false;
    bool okB = false;
    const qlonglong wholeA = a.trimmed().toLongLong(&okA);
    const qlonglong wholeB = b.trimmed().toLongLong(&okB);
    if (okA && okB)
        return wholeA < wholeB ? -1 : (wholeA > wholeB ? 1 : 0);
    const double realA = a.trimmed().toDouble(&okA);
    const double realB = b.trimmed().toDouble(&okB);
    if (!okA || !okB)
        return std::nullopt;
    return realA < realB ? -1 : (realA > realB ? 1 : 0);
}

QString clsSerial::IncrementSerial(const QString& serial, bool alphanumeric)
{
    const QString s = serial.toUpper();
    if (!alphanumeric)
        return plusOne(s).value_or(QString());
    QString tail;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const QChar c = s.at(i);
        if (c == u'Z') {
            tail.prepend(u'0');
        } else if (c == u'9') {
            return s.left(i) + u'A' + tail;
        } else if ((c >= u'0' && c <= u'8') || (c >= u'A' && c <= u'Y')) {
            return s.left(i) + QChar(c.unicode() + 1) + tail;
        }
        // Any other character is dropped and the carry moves on.
    }
    return u'1' + tail;
}
