/*
 * Builds and checks one line of the bank's debit-order file. Load gathers a transaction's member,
 * bank and amount values, and Check tests them in a fixed order and returns the first Misfit,
 * which Reason turns into text naming the value. Text lays the values out in fixed-width fields,
 * padded or cut by Pad, and Line encodes them as Windows-1252 with CR LF. Check tests against the
 * same widths that Text pads to, so a record that passes reaches the bank uncut. Amounts go from
 * Currency's raw ten-thousandths to whole cents.
 */
#include "batches/BankRecord.h"

#include "foundation/Globals.h"
#include "ledger/ChartRules.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "members/clsMembers.h"
#include "platform/format/Windows1252.h"

#include <utility>

namespace {

// These are the values Pad understands; any sAlign other than 0 right-aligns.
constexpr int Left = 0;
constexpr int Right = 1;

// Widths of the fields the decisions test before a line is written.
constexpr int MemberNoWidth = 16;
constexpr int NameWidth = 30;
constexpr int TypeWidth = 1;
constexpr int AccountNoWidth = 16;
constexpr int BranchWidth = 6;
constexpr int NominatedWidth = 2;
constexpr int AmountWidth = 11;

// A raw Currency holds ten-thousandths: one cent is 100 of them.
constexpr std::int64_t RawPerCent = Currency::Scale / 100;

QString blanks(int width)
{
    // Pads a single space out to the width: blanks(10) gives ten spaces.
    return BankRecord::Pad(QStringLiteral(" "), Left, width, QStringLiteral(" "));
}

// Bank numbers are the digits 0 to 9 and nothing else: no letters, blanks or other scripts' digits.
bool digitsOnly(const QString& value)
{
    // An empty value passes here; Check has already refused blank numbers through missing.
    for (const QChar c : value)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool missing(const QString& value)
{
    // A value of blanks only counts as missing.
    return value.trimmed().isEmpty();
}

// Whether the part of the value its field keeps is all characters of the code page.
bool onThePage(const QString& value, int width)
{
    return Windows1252::Holds(value, width);
}

} // namespace

BankRecord::BankRecord(Values values) : m_values(std::move(values))
{
}

QString BankRecord::Pad(const QString& sIn, int sAlign, int iSize, const QString& sChar)
{
    // A width of zero or less gives an empty string.
    if (iSize <= 0)
        return QString();
    // The first characters are kept even when right-aligned: Pad("1234567", Right, 4, "0") gives
    // "1234".
    if (sIn.size() >= iSize)
        return sIn.left(iSize);
    // Pad("42", Right, 5, "0") gives "00042"; an empty sChar fills with spaces.
    const QString fill(iSize - sIn.size(), sChar.isEmpty() ? QChar(u' ') : sChar.at(0));
    return sAlign == Left ? sIn + fill : fill + sIn;
}

QString BankRecord::NominatedCode(const QString& nominatedAccNo)
{
    clsAccount nominated;
    nominated.TFetch(nominatedAccNo);
    return nominated.BankAccNominated();
}

bool BankRecord::NominatedCodeFits(const QString& code)
{
    // The account window's rule for a typed code, so the file takes what the window would.
    static_assert(NominatedWidth == 2, "the window's rule allows two digits");
    return ChartRules::IsNominatedCode(code);
}

BankRecord BankRecord::Load(const clsTransaction& vTrans, const QString& nominatedCode, const QString& description,
                            const QDate& runDate)
{
    clsMembers member;
    member.TFetch(vTrans.LidNr());
    Values v;
    v.memberNo = member.MemberNo();
    v.memberName = member.MemberName();
    v.accountName = member.BankAccountName();
    v.accountNo = member.BankAccountNo();
    v.branchCode = member.BankBranchCode();
    v.accountType = member.BankAccoutType();
    v.description = description;
    v.nominatedCode = nominatedCode;
    // Set so that Check refuses the record rather than writing a zero amount.
    v.withoutLines = vTrans.Lines().Count() < 1;
    if (!v.withoutLines)
        v.amount = vTrans.Lines().Item(1).Amount();
    v.runDate = runDate;
    return BankRecord(std::move(v));
}

BankRecord::Misfit BankRecord::Check() const
{
    // The order decides which fault Reason names: NoLines comes first because no amount was
    // loaded, and an account number "12 34" fails as not digits before its length is tried.
    const Values& v = m_values;
    if (v.withoutLines)
        return Misfit::NoLines;
    if (v.memberNo.isEmpty())
        return Misfit::NoMember;
    if (missing(v.accountNo) || missing(v.branchCode) || missing(v.accountName) || missing(v.accountType))
        return Misfit::NoBankDetails;
    if (!digitsOnly(v.accountNo))
        return Misfit::AccountNoNotDigits;
    if (v.accountNo.size() > AccountNoWidth)
        return Misfit::AccountNo;
    if (!digitsOnly(v.branchCode))
        return Misfit::BranchNotDigits;
    if (v.branchCode.size() > BranchWidth)
        return Misfit::BranchCode;
    // The names are not tested here: NamesChanged covers them, and they are written with "?".
    if (!onThePage(v.memberNo, MemberNoWidth) || !onThePage(v.accountType, TypeWidth))
        return Misfit::Characters;
    if (!NominatedCodeFits(v.nominatedCode))
        return Misfit::NominatedCode;
    // This is tested before the length because Cents truncates: raw 1500050 (150.005) is refused
    // rather than written as 15000 cents.
    if (m_values.amount.raw() % RawPerCent != 0)
        return Misfit::FractionOfCent;
    // The minus sign counts toward the eleven characters: "-15000" takes six.
    if (Cents().size() > AmountWidth)
        return Misfit::AmountTooLong;
    return Misfit::None;
}

QString BankRecord::Reason() const
{
    const Values& v = m_values;
    // Reason runs Check again, so the reason and the refusal cannot disagree.
    switch (Check()) {
    case Misfit::None:
        return QString();
    case Misfit::NoLines:
        return txt("die transaksie het geen lyne nie|the transaction has no lines");
    case Misfit::NoMember:
        return txt("geen lid met hierdie nommer nie|no member has this number");
    case Misfit::NoBankDetails:
        return txt("bankbesonderhede is onvolledig|bank details are incomplete");
    case Misfit::AccountNoNotDigits:
        return txt("rekeningnommer '%1' is nie net syfers nie|account number '%1' is not digits only").arg(v.accountNo);
    case Misfit::AccountNo:
        return txt("rekeningnommer %1 is langer as 16 syfers|account number %1 is longer than 16 digits").arg(v.accountNo);
    case Misfit::BranchNotDigits:
        return txt("takkode '%1' is nie net syfers nie|branch code '%1' is not digits only").arg(v.branchCode);
    case Misfit::BranchCode:
        return txt("takkode %1 is langer as 6 syfers|branch code %1 is longer than 6 digits").arg(v.branchCode);
    case Misfit::Characters: {
        // Names the first of the two values that fails.
        for (const auto& [value, width] : {std::pair{v.memberNo, MemberNoWidth}, std::pair{v.accountType, TypeWidth}})
            if (!onThePage(value, width))
                return txt("'%1' bevat karakters wat die bankleer nie kan hou nie|"
                           "'%1' holds characters the bank file cannot hold")
                    .arg(value);
        return QString();
    }
    case Misfit::NominatedCode:
        return txt("die genomineerde rekening se kode '%1' is nie 'n getal van een of twee syfers nie|"
                   "the nominated account's code '%1' is not a number of one or two digits")
            .arg(v.nominatedCode);
    case Misfit::AmountTooLong:
        return txt("bedrag %1 is te groot vir die bankleer|amount %1 is too large for the bank file").arg(v.amount.toString());
    case Misfit::FractionOfCent:
        return txt("bedrag %1 het 'n breukdeel van 'n sent|amount %1 has a fraction of a cent").arg(v.amount.toString());
    }
    return QString();
}

bool BankRecord::NamesChanged() const
{
    return !onThePage(m_values.memberName, NameWidth) || !onThePage(m_values.accountName, NameWidth);
}

QString BankRecord::Cents() const
{
    // Integer division, assuming no fraction of a cent: raw -1500000 gives "-15000".
    return QString::number(m_values.amount.raw() / RawPerCent);
}

QString BankRecord::Text() const
{
    // Characters the code page lacks become "?".
    const auto fit = [](const QString& value) { return Windows1252::Fit(value); };
    const QString cents = Cents();
    QString t;
    // The pieces add up to Length: 16+1+30+30+16+10+6+1+20+2+11×5+8+8+2 = 205.
    t.reserve(Length);
    t += Pad(fit(m_values.memberNo), Right, 16, QStringLiteral(" "));
    t += QStringLiteral("A");
    t += Pad(fit(m_values.memberName), Left, 30, QStringLiteral(" "));
    t += Pad(fit(m_values.accountName), Left, 30, QStringLiteral(" "));
    // The account number is zero-filled on the left: "12345" becomes eleven zeros followed by
    // 12345.
    t += Pad(fit(m_values.accountNo), Right, AccountNoWidth, QStringLiteral("0"));
    t += blanks(10);
    t += Pad(fit(m_values.branchCode), Left, BranchWidth, QStringLiteral(" "));
    t += Pad(fit(m_values.accountType), Left, 1, QStringLiteral(" "));
    t += Pad(fit(m_values.description), Left, 20, QStringLiteral(" "));
    t += Pad(fit(m_values.nominatedCode), Right, NominatedWidth, QStringLiteral("0"));
    // The amount appears twice, each time right-aligned in eleven zero-filled characters: 15000
    // becomes "00000015000".
    t += Pad(cents, Right, AmountWidth, QStringLiteral("0"));
    t += blanks(11);
    t += Pad(cents, Right, AmountWidth, QStringLiteral("0"));
    t += blanks(11);
    t += blanks(11);
    // Fixed digits, whatever the machine's date format.
    t += Pad(m_values.runDate.toString(QStringLiteral("yyyyMMdd")), Left, 8, QStringLiteral(" "));
    t += blanks(8);
    t += QStringLiteral("01");
    return t;
}

QByteArray BankRecord::Line() const
{
    // The result is 207 bytes: one byte per character of Text plus CR LF.
    return Windows1252::Encode(Text()) + QByteArrayLiteral("\r\n");
}
