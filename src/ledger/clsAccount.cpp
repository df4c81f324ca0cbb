/*
 * Implements the account record: numbers of the form group.minor with each part from 0 to 999,
 * their parsing and formatting, and the record's reads and writes in table Accounts. Any typed
 * form of a number goes through BreakApart and Combine into the three-digit standard form, and
 * that form is the key that fetch, find, delete and setAccNo use. Queries bind keys and typed
 * texts as parameters. Add and Update turn database errors into Outcome refusals, so their callers
 * get an outcome instead of an exception.
 */
#include "ledger/clsAccount.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

#include <cfenv>
#include <cmath>

namespace {

// An unset date; a new account starts with it as both its creation and statement date.
const QDate ZeroDate(1899, 12, 30);

// A part of a number is what the lenient reader finds at its start, rounded half to even.
bool readPart(const QString& text, int& value)
{
    // vb::Val reads the number at the start of the text, so "12abc" gives 12. A result that is not
    // finite fails the part.
    const double v = vb::Val(text);
    if (!std::isfinite(v))
        return false;
    // The rounding mode is forced to nearest for nearbyint and then restored, so the caller's mode
    // is left unchanged. For example, 2.5 gives 2 and 3.5 gives 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    // Each part must fit in three digits. A negative part or one above 999 fails the whole number.
    if (r < 0 || r > 999)
        return false;
    value = static_cast<int>(r);
    return true;
}

Outcome invalidNumber()
{
    return Outcome::Refused(txt("Ongeldige Rekeningnommer|Invalid Account Number"), BoxCodes::OkOnly);
}

// The numeric value of a text as the lenient reader finds it, unrounded.
QVariant plainNumber(const QString& text)
{
    // Whole values below 1e15 in size are bound as integers and all others as doubles. A value
    // that is not finite throws DaoError 6, the number that Add reports as an out-of-range value.
    const double v = vb::Val(text);
    if (!std::isfinite(v))
        throw DaoError(6, QStringLiteral("Overflow"));
    if (std::trunc(v) == v && std::fabs(v) < 1e15)
        return static_cast<qlonglong>(v);
    return v;
}

QString textOf(const Field& f)
{
    return f.asString();
}

} // namespace

// Both dates hold ZeroDate until Clear or a fetch sets them.
clsAccount::clsAccount()
    : m_dateCreated(ZeroDate.startOfDay()), m_lastStatementDate(ZeroDate)
{
}

bool clsAccount::BreakApart(const QString& sAccNo, int Parts[2]) const
{
    // The point must be present and not first, so "12" and ".5" fail. The group is the text before
    // the first point and the minor is everything after it: "4.7" gives 4 and 7.
    const qsizetype point = sAccNo.indexOf(u'.');
    if (point <= 0)
        return false;
    int group = 0;
    int minor = 0;
    if (!readPart(sAccNo.left(point), group) || !readPart(sAccNo.mid(point + 1), minor))
        return false;
    Parts[0] = group;
    Parts[1] = minor;
    return true;
}

QString clsAccount::Combine(int V1, int V2) const
{
    // A part out of range gives the empty text. Otherwise each part is zero-padded to three
    // digits, so 4 and 7 give "004.007".
    if (V1 < 0 || V1 > 999 || V2 < 0 || V2 > 999)
        return QString();
    return QStringLiteral("%1.%2").arg(V1, 3, 10, QChar(u'0')).arg(V2, 3, 10, QChar(u'0'));
}

QString clsAccount::StandardForm(const QString& sAccNo) const
{
    int parts[2] = {0, 0};
    // A text that cannot be split, such as "4,7", also gives the empty text.
    if (!BreakApart(sAccNo, parts))
        return QString();
    return Combine(parts[0], parts[1]);
}

bool clsAccount::IsValidAccNo(const QString& sAccNo) const
{
    int parts[2] = {0, 0};
    return BreakApart(sAccNo, parts);
}

QString clsAccount::ParentOf(const QString& sAccNo) const
{
    int parts[2] = {0, 0};
    // A group, whose minor is 0, has no parent and gives the empty text. An account's parent is
    // its group with minor 0, so "4.7" gives "004.000".
    if (!BreakApart(sAccNo, parts) || parts[1] == 0)
        return QString();
    return Combine(parts[0], 0);
}

QString clsAccount::NextGroup() const
{
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT Max(GroupNo) as NextGroup FROM Accounts"),
                                          dbOpenSnapshot);
    // An empty table gives ".0", which is no number.
    const Field highest = rs->Fields(QStringLiteral("NextGroup"));
    // The new group is one above the highest GroupNo: 12 gives "013.000". A highest of 999 gives
    // the empty text, because Combine refuses 1000.
    const QString text = highest.isNull() ? QString() : QString::number(highest.asLong() + 1);
    rs->Close();
    return StandardForm(text + QStringLiteral(".0"));
}

QString clsAccount::NextChild(const QString& sAccNo) const
{
    clsAccount group;
    // The group row is fetched only for its GroupNo, which selects the siblings.
    group.TFetch(StandardForm(sAccNo));
    const long groupNo = group.GroupNo();
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT Max(MinorNo) AS NextMinor FROM Accounts WHERE GroupNo = ") + QString::number(groupNo),
        dbOpenSnapshot);
    // With group 4 and minors up to 7 the result is "004.008". A group already at minor 999 gives
    // the empty text.
    const qlonglong highest = rs->Fields(QStringLiteral("NextMinor")).asLong();
    rs->Close();
    return StandardForm(QString::number(groupNo) + u'.' + QString::number(highest + 1));
}

QString clsAccount::keyFor(const QVariant& sAccNo) const
{
    // Every lookup by value goes through the standard form, so "4.7" and "004.007" find the same
    // row.
    return StandardForm(sAccNo.toString());
}

bool clsAccount::TFetch()
{
    // Uses the stored number as it stands, without converting it to the standard form.
    return fetchKey(m_accNo);
}

bool clsAccount::TFetch(const QVariant& sAccNo)
{
    return fetchKey(keyFor(sAccNo));
}

bool clsAccount::fetchKey(const QString& key)
{
    // The nominated code as it is stored, also where it is no number ("ab", " 7", "1.5"): the
    // column's own reading would make such text 0 and round a fraction.
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT *, BankAccNominated & '' AS StoredNominated FROM Accounts Where Accno = ?"), {key},
        dbOpenSnapshot);
    // With no match, every field keeps its previous value.
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    m_accNo = textOf(rs->Fields(QStringLiteral("AccNo")));
    m_accType = rs->Fields(QStringLiteral("AccType")).asLong();
    m_group = rs->Fields(QStringLiteral("AccGroup")).asBool();
    m_groupNo = rs->Fields(QStringLiteral("GroupNo")).asLong();
    m_minorNo = rs->Fields(QStringLiteral("MinorNo")).asLong();
    m_accName = textOf(rs->Fields(QStringLiteral("AccName")));
    m_heldAt = textOf(rs->Fields(QStringLiteral("HeldAt")));
    m_bankAccno = textOf(rs->Fields(QStringLiteral("BankAccNo")));
    m_dateCreated = rs->Fields(QStringLiteral("DateCreated")).asDateTime();
    m_createdBy = textOf(rs->Fields(QStringLiteral("CreatedBy")));
    m_assetGroup = rs->Fields(QStringLiteral("AssetGroup")).asLong();
    m_liabilityGroup = rs->Fields(QStringLiteral("LiabilityGroup")).asLong();
    const Field statementDate = rs->Fields(QStringLiteral("LastStatementDate"));
    // A null statement date becomes ZeroDate rather than a null date.
    m_lastStatementDate = statementDate.isNull() ? ZeroDate : statementDate.asDate();
    m_bankName = textOf(rs->Fields(QStringLiteral("BankName")));
    m_bankBranchCode = textOf(rs->Fields(QStringLiteral("BankBranchCode")));
    m_bankAccNominated = textOf(rs->Fields(QStringLiteral("StoredNominated")));
    m_lastStatementNo = textOf(rs->Fields(QStringLiteral("LastStatementNo")));
    m_closingBalance = rs->Fields(QStringLiteral("ClosingBalance")).asCurrency();
    // Department 0, or none, is the department "Geen" (1).
    const int department = rs->Fields(QStringLiteral("DepartmentID")).asInt();
    m_department = static_cast<qint16>(department == 0 ? 1 : department);
    rs->Close();
    return true;
}

bool clsAccount::Find() const
{
    return findKey(m_accNo);
}

bool clsAccount::Find(const QVariant& sAccNo) const
{
    return findKey(keyFor(sAccNo));
}

bool clsAccount::findKey(const QString& key) const
{
    // Only checks whether the row exists; no field of the object changes.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT AccNo from Accounts where AccNo = ?"), {key}, dbOpenSnapshot);
    const bool found = !rs->Eof();
    rs->Close();
    return found;
}

Outcome clsAccount::Add()
{
    // A row keyed "" (an invalid number, or NextChild of a full group) is never written.
    if (!IsValidAccNo(m_accNo))
        return invalidNumber();
    // Typed texts are bound, never spliced into the statement.
    const QString sql = QStringLiteral("INSERT INTO ACCOUNTS (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                       "HeldAt, BankAccNo, BankName, BankAccNominated, BankBranchCode, DateCreated, "
                                       "CreatedBy, AssetGroup, LiabilityGroup, LastStatementDate, DepartmentID) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    try {
        // The bound values must match the column list one to one. DateCreated comes from the clock
        // at insert and LastStatementDate from the work calendar, not from the object's fields.
        // plainNumber runs inside the try, so its overflow error is caught together with the
        // database errors.
        MainDatabase->Execute(sql,
                              {m_accNo, qlonglong(m_accType), m_group, qlonglong(m_groupNo), qlonglong(m_minorNo),
                               m_accName, m_heldAt, m_bankAccno, m_bankName, plainNumber(m_bankAccNominated),
                               m_bankBranchCode, ProgramServices::now().date(), m_createdBy, qlonglong(m_assetGroup),
                               qlonglong(m_liabilityGroup), WorkCalendar.CurrentDate(), int(m_department)},
                              dbFailOnError);
    } catch (const DaoError& e) {
        // Another user may have taken the number since it was proposed, a text is longer than
        // its column, or a number is out of range: say so, keep running.
        if (e.number == 3022 || e.number == 3163 || e.number == 6)
            return Refusal(e);
        // Any other database error is reported through EngineError with clsAccount.Save as the
        // place named.
        return EngineError::Refused(QStringLiteral("clsAccount.Save"), e);
    }
    return {};
}

void clsAccount::Store() const
{
    // The number, type, group flag, group parts and creation data are not in the SET list, so
    // Store never changes them. The number only selects the row.
    const QString sql = QStringLiteral("UPDATE ACCOUNTS SET AccName = ?, HeldAt = ?, BankAccNo = ?, AssetGroup = ?, "
                                       "LiabilityGroup = ?, LastStatementNo = ?, LastStatementDate = ?, ClosingBalance = ?, "
                                       "BankName = ?, BankAccNominated = ?, BankBranchCode = ?, DepartmentID = ? "
                                       "WHERE AccNo = ?");
    // An account deleted meanwhile (or a number that names none) is not saved.
    modCommon::UpdateRecord(sql, {m_accName, m_heldAt, m_bankAccno, qlonglong(m_assetGroup), qlonglong(m_liabilityGroup),
                                  m_lastStatementNo, m_lastStatementDate, QVariant::fromValue(m_closingBalance),
                                  m_bankName, plainNumber(m_bankAccNominated), m_bankBranchCode, int(m_department),
                                  m_accNo});
}

Outcome clsAccount::Update()
{
    try {
        // Store's DaoError becomes the same exclamation refusal that Add uses for the errors it
        // expects.
        Store();
    } catch (const DaoError& e) {
        return Refusal(e);
    }
    return {};
}

Outcome clsAccount::Refusal(const DaoError& e)
{
    return Outcome::Refused(EngineError::Note(e, {.style = BoxCodes::Exclamation}));
}

Outcome clsAccount::Delete(const QString& sAccNo)
{
    try {
        // The number is converted to the standard form before binding, so any form that names the
        // account deletes it.
        MainDatabase->Execute(QStringLiteral("Delete from Accounts where AccNo = ?"), {StandardForm(sAccNo)}, dbFailOnError);
    } catch (const DaoError& e) {
        return EngineError::Refused(QStringLiteral("clsAccount.Delete"), e);
    }
    return {};
}

bool clsAccount::isDeleteAble() const
{
    // All three tests run every time.
    bool deletable = true;

    // The group row shares its own GroupNo and is counted, so more than one row means the group
    // still has accounts. The count is used only for groups.
    auto members = MainDatabase->OpenRecordset(
        QStringLiteral("Select AccNo From accounts where GroupNO = ") + QString::number(m_groupNo), dbOpenSnapshot);
    if (m_group && members->RecordCount() > 1)
        deletable = false;
    members->Close();

    // Opening balances ("S") do not hold an account back; any other posted line does.
    auto posted = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT TLines.AccNo, Transactions.TType ")
            + QStringLiteral(" FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo ")
            + QStringLiteral(" WHERE TTYPE <> 'S' and  AccNo = ?"),
        {m_accNo}, dbOpenSnapshot);
    if (!posted->Eof())
        deletable = false;
    posted->Close();

    // Lines in batches that are not yet posted also hold the account back.
    auto batched = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT AccNo FROM BatchTLines WHERE AccNo = ?"), {m_accNo}, dbOpenSnapshot);
    if (!batched->Eof())
        deletable = false;
    batched->Close();

    return deletable;
}

void clsAccount::Clear()
{
    // m_group, the bank and statement fields and the department keep their values. The creation
    // date resets to now.
    m_accNo.clear();
    m_accName.clear();
    m_heldAt.clear();
    m_bankAccno.clear();
    m_createdBy.clear();
    m_accType = 0;
    m_groupNo = 0;
    m_minorNo = 0;
    m_assetGroup = 0;
    m_liabilityGroup = 0;
    m_dateCreated = ProgramServices::now();
}

Outcome clsAccount::setAccNo(const QString& vData)
{
    // The number is converted to the standard form first, so input that cannot be read leaves
    // m_accNo empty and the call is refused. On success, "1.0" gives "001.000" with group 1 and
    // minor 0. On a refusal the group and minor parts keep their old values.
    m_accNo = StandardForm(vData);
    int parts[2] = {0, 0};
    if (!BreakApart(m_accNo, parts))
        return invalidNumber();
    m_groupNo = parts[0];
    m_minorNo = parts[1];
    return {};
}
