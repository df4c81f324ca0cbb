#include "batches/BankRecord.h"

#include "batches/Windows1252.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "members/clsMembers.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr int Left = 0;
constexpr int Right = 1;

// Widths of the fields the decisions test before a line is written.
constexpr int AccountNoWidth = 16;
constexpr int BranchWidth = 6;
constexpr int NominatedWidth = 2;
constexpr int AmountWidth = 11;

// A raw Currency holds ten-thousandths: one cent is 100 of them.
constexpr std::int64_t RawPerCent = Currency::Scale / 100;

QString blanks(int width)
{
    return BankRecord::Pad(QStringLiteral(" "), Left, width, QStringLiteral(" "));
}

} // namespace

BankRecord::BankRecord(Values values) : m_values(std::move(values))
{
}

QString BankRecord::Pad(const QString& sIn, int sAlign, int iSize, const QString& sChar)
{
    if (iSize <= 0)
        return QString();
    if (sIn.size() >= iSize)
        return sIn.left(iSize);
    const QString fill(iSize - sIn.size(), sChar.isEmpty() ? QChar(u' ') : sChar.at(0));
    return sAlign == Left ? sIn + fill : fill + sIn;
}

BankRecord BankRecord::Load(const clsTransaction& vTrans, const QString& nominatedAccNo, const QString& description,
                            const QDate& runDate)
{
    if (vTrans.Lines().Count() < 1)
        throw std::out_of_range("The transaction has no lines.");
    clsMembers member;
    member.TFetch(vTrans.LidNr());
    clsAccount nominated;
    nominated.TFetch(nominatedAccNo);
    Values v;
    v.memberNo = member.MemberNo();
    v.memberName = member.MemberName();
    v.accountName = member.BankAccountName();
    v.accountNo = member.BankAccountNo();
    v.branchCode = member.BankBranchCode();
    v.accountType = member.BankAccoutType();
    v.description = description;
    v.nominatedCode = nominated.BankAccNominated();
    v.amount = vTrans.Lines().Item(1).Amount();
    v.runDate = runDate;
    return BankRecord(std::move(v));
}

BankRecord::Misfit BankRecord::Check() const
{
    if (m_values.accountNo.size() > AccountNoWidth)
        return Misfit::AccountNo;
    if (m_values.branchCode.size() > BranchWidth)
        return Misfit::BranchCode;
    if (m_values.nominatedCode.size() > NominatedWidth)
        return Misfit::NominatedCode;
    if (m_values.amount.raw() % RawPerCent != 0)
        return Misfit::FractionOfCent;
    if (Cents().size() > AmountWidth)
        return Misfit::AmountTooLong;
    return Misfit::None;
}

QString BankRecord::Cents() const
{
    return QString::number(m_values.amount.raw() / RawPerCent);
}

QString BankRecord::Text() const
{
    const auto fit = [](const QString& value) { return Windows1252::Fit(value); };
    const QString cents = Cents();
    QString t;
    t.reserve(Length);
    t += Pad(fit(m_values.memberNo), Right, 16, QStringLiteral(" "));
    t += QStringLiteral("A");
    t += Pad(fit(m_values.memberName), Left, 30, QStringLiteral(" "));
    t += Pad(fit(m_values.accountName), Left, 30, QStringLiteral(" "));
    t += Pad(fit(m_values.accountNo), Right, AccountNoWidth, QStringLiteral("0"));
    t += blanks(10);
    t += Pad(fit(m_values.branchCode), Left, BranchWidth, QStringLiteral(" "));
    t += Pad(fit(m_values.accountType), Left, 1, QStringLiteral(" "));
    t += Pad(fit(m_values.description), Left, 20, QStringLiteral(" "));
    t += Pad(fit(m_values.nominatedCode), Right, NominatedWidth, QStringLiteral("0"));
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
    return Windows1252::Encode(Text()) + QByteArrayLiteral("\r\n");
}
