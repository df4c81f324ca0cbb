#include "foundation/clsSerial.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"

#include <QRegularExpression>
#include <limits>
#include <optional>

namespace {

// The most significant digits a successor is counted to, where it is not a whole number of
// 64 bits.
constexpr int CountedDigits = 15;

// value + 1 for a decimal text written with digits, an optional point and an optional exponent,
// counted on the digits themselves, so nothing is rounded: none when the successor, or a whole
// value past 64 bits, would take more than CountedDigits significant digits. A double would
// round a sixteenth digit away (999999999999998.5 + 1 read 1e+15) and take "nan" and "inf" as
// numbers.
std::optional<QString> plusOneCounted(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    const QRegularExpressionMatch m = decimal.match(text);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    bool ok = true;
    const int exponent = m.capturedLength(4) > 0 ? m.captured(4).toInt(&ok) : 0;
    if (!ok)
        return std::nullopt;
    // The value is digits / 10^scale.
    QString digits = m.captured(2) + m.captured(3);
    qint64 scale = qint64(m.capturedLength(3)) - exponent;
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    while (scale > 0 && digits.size() > 1 && digits.back() == u'0') {
        digits.chop(1);
        --scale;
    }
    if (digits == QLatin1String("0"))
        scale = 0;
    if (scale < 0) {
        if (digits.size() - scale > CountedDigits)
            return std::nullopt;
        digits += QString(qsizetype(-scale), u'0');
        scale = 0;
    }
    if (scale > CountedDigits || digits.size() > CountedDigits + 1)
        return std::nullopt;
    qint64 unit = 1;
    for (qint64 i = 0; i < scale; ++i)
        unit *= 10;
    const qint64 value = digits.toLongLong() * (m.captured(1) == u'-' ? -1 : 1);
    const qint64 next = value + unit;
    QString shown = QString::number(next < 0 ? -next : next);
    if (shown.size() > CountedDigits)
        return std::nullopt;
    if (scale > 0) {
        if (shown.size() <= scale)
            shown = QString(qsizetype(scale) + 1 - shown.size(), u'0') + shown;
        shown.insert(shown.size() - scale, u'.');
    }
    return next < 0 ? QStringLiteral("-") + shown : shown;
}

// A number in the forms the numeric tests take: optional blanks, sign, digits, point. Only an
// exact successor is given: a whole number past 64 bits, or one with more significant digits
// than are counted, has none, so no series is moved by a number it did not count to.
std::optional<QString> plusOne(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    if (ok && whole < std::numeric_limits<qlonglong>::max())
        return QString::number(whole + 1);
    return plusOneCounted(t);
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
}

QString clsSerial::NextTNO() const
{
    std::shared_ptr<Recordset> rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'"), dbOpenDynaset);
    if (rs->Eof())
        return QStringLiteral("1");
    // Another user may hold the row for a moment: one more try, then the caller decides.
    try {
        rs->Edit();
    } catch (const DaoError&) {
        rs->Edit();
    }
    // Errors go to the caller, whose transaction lets go of the file before anything is told.
    const QVariant serial = rs->Fields(QStringLiteral("SerialNo")).Value();
    if (serial.isNull())
        throw DaoError(94, QStringLiteral("Invalid use of Null"));
    const std::optional<QString> next = plusOne(serial.toString());
    if (!next)
        throw DaoError(13, QStringLiteral("Type mismatch"));
    rs->Fields(QStringLiteral("SerialNo")).setValue(*next);
    rs->Update();
    return *next;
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
    MainDatabase->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = ? WHERE KeyName = ?"), {vSerial, key},
                          dbFailOnError);
    if (MainDatabase->RecordsAffected() == 0 && isPlainNumber(vSerial))
        MainDatabase->Execute(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) "
                                             "SELECT ?, ?, False FROM (SELECT Count(*) AS Found FROM SerialNumbers "
                                             "WHERE KeyName = ?) AS Existing WHERE Existing.Found = 0"),
                              {key, vSerial, key}, dbFailOnError);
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
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT AlphaNumeric FROM SerialNumbers WHERE KeyName = ?"),
                                              {key}, dbOpenSnapshot);
        const bool alphanumeric = !rs->Eof() && rs->Fields(QStringLiteral("AlphaNumeric")).asBool();
        rs->Close();
        number = firstFree(proposed, alphanumeric, documentType);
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

QString clsSerial::NoNextNumber(const QString& vKeyName, const QString& numbered)
{
    return txt("Die reeks %1 het geen nommer vir die volgende %2 nie: sy laaste nommer kan nie verder getel word "
               "nie.\nNiks is gestoor nie.|The series %1 has no number for the next %2: its last number cannot be "
               "counted on.\nNothing was stored.")
        .arg(vKeyName.toUpper(), numbered);
}
