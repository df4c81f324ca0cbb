#include "foundation/clsSerial.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A number in the forms the numeric tests take: optional blanks, sign, digits, point. Only an
// exact successor is given: a whole number past 64 bits, or a value where the double's text no
// longer counts in ones (1e+20 + 1 reads 1e+20), has none, so no series is moved by a number
// it did not count to.
std::optional<QString> plusOne(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    if (ok && whole < std::numeric_limits<qlonglong>::max())
        return QString::number(whole + 1);
    const double d = t.toDouble(&ok);
    // Fifteen significant digits show every whole number below 1e15 as it is.
    if (!ok || std::fabs(d + 1) >= 1e15)
        return std::nullopt;
    return QString::number(d + 1, 'g', 15);
}

bool isPlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+(\\.\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

bool held(const QString& documentType, const QString& docNo)
{
    // A snapshot reuses the prepared statement; every save and proposal asks at least once.
    auto rs = MainDatabase->OpenRecordset(clsSerial::HeldDocNoSql(), {documentType, docNo}, dbOpenSnapshot);
    return !rs->Eof();
}

// The first number from `number` on that the books do not hold for the type; empty when none
// lies within reach, or when a held number has no successor in the series' counting.
QString firstFree(QString number, bool alphanumeric, const QString& documentType)
{
    for (int looked = 0; looked < clsSerial::FreeNumberReach && !number.isEmpty(); ++looked) {
        if (!held(documentType, number))
            return number;
        number = clsSerial::IncrementSerial(number, alphanumeric);
    }
    return QString();
}

} // namespace

QString clsSerial::HeldDocNoSql()
{
    // Both columns compare as text without regard to case, as their index orders them; the index
    // alone answers.
    return QStringLiteral("SELECT TOP 1 DocNo FROM Transactions WHERE TType = ? AND DocNo = ?");
}

QString clsSerial::GetSerial(const QString& vKeyName, const QString& documentType) const
{
    try {
        // The series and the look-ahead past held numbers are read in one read transaction: a
        // read of its own for each of thousands of held numbers takes the file's lock as often.
        // Inside the caller's write transaction the scope does nothing.
        ReadScope reads(MainDatabase);
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT SerialNo, AlphaNumeric FROM SerialNumbers WHERE KeyName = ?"),
                                              {vKeyName.toUpper()}, dbOpenSnapshot);
        QString next = QStringLiteral("1");
        bool alphanumeric = false;
        if (!rs->Eof()) {
            const QVariant serial = rs->Fields(QStringLiteral("SerialNo")).Value();
            if (serial.isNull())
                throw DaoError(94, QStringLiteral("Invalid use of Null"));
            alphanumeric = rs->Fields(QStringLiteral("AlphaNumeric")).asBool();
            next = IncrementSerial(serial.toString(), alphanumeric);
        }
        rs->Close();
        // The series can stand behind numbers the books hold (a typed number moved it back).
        if (documentType.isEmpty() || next.isEmpty())
            return next;
        return firstFree(next, alphanumeric, documentType);
    } catch (const DaoError& e) {
        modCommon::ThrowRefusalUnlessBroken(QStringLiteral("GetSerial"), e);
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
        modCommon::ThrowRefusalUnlessBroken(QStringLiteral("NextTNo"), e);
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
        modCommon::ThrowRefusalUnlessBroken(QStringLiteral("NextTNo"), e);
    }
}

void clsSerial::SaveSerial(const QString& vKeyName, const QString& vSerial) const
{
    // An empty number is none the series could count on from: the series keeps its last.
    if (vSerial.isEmpty())
        return;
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
        modCommon::ThrowRefusalUnlessBroken(QStringLiteral("SaveSerial"), e);
    }
}

QString clsSerial::TakeNumber(const QString& vKeyName, const QString& docNo, const QString& proposed,
                              const QString& documentType) const
{
    const QString key = vKeyName.toUpper();
    QString number = docNo;
    // Only a kept proposal gives way, to the next number the books do not hold: whether it was
    // used meanwhile is read from the documents, since the series itself may have been moved
    // back by a number typed in another program.
    const bool kept = !proposed.isEmpty() && docNo == proposed;
    if (kept && !documentType.isEmpty()) {
        try {
            auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT AlphaNumeric FROM SerialNumbers WHERE KeyName = ?"),
                                                  {key}, dbOpenSnapshot);
            const bool alphanumeric = !rs->Eof() && rs->Fields(QStringLiteral("AlphaNumeric")).asBool();
            rs->Close();
            number = firstFree(proposed, alphanumeric, documentType);
        } catch (const DaoError& e) {
            modCommon::ThrowRefusalUnlessBroken(QStringLiteral("GetSerial"), e);
        }
        if (number.isEmpty())
            return number;
    }
    // A typed number becomes the series' last even behind it: a new receipt or cheque book
    // goes on from its own numbers.
    SaveSerial(key, number);
    return number;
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
