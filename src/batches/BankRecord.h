#pragma once

#include "platform/format/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class clsTransaction;

// One line of the bank's debit-order file: seventeen fixed-width fields, 205 characters, each
// written as one Windows-1252 byte. Built from plain values, so it needs no window and no file;
// Load reads the values a transaction's line takes from the database.
class BankRecord
{
public:
    // Characters of a line before its CR LF.
    static constexpr int Length = 205;

    struct Values
    {
        QString memberNo;
        QString memberName;
        QString accountName; // the bank account's holder
        QString accountNo;
        QString branchCode;
        QString accountType;
        QString description; // on the member's bank statement
        QString nominatedCode;
        Currency amount;
        QDate runDate;
        bool withoutLines = false; // the transaction has no line to take the amount from
    };

    // Why a record is not written: the bank could not collect from it, or a value would reach
    // the bank cut, changed or wrong.
    enum class Misfit {
        None,
        NoLines,
        NoMember,
        NoBankDetails,     // account number, branch, holder or type missing
        AccountNoNotDigits,
        AccountNo,         // longer than its field
        BranchNotDigits,
        BranchCode,        // longer than its field
        Characters,        // a character the code page does not hold, in the member number or account type
        NominatedCode,
        AmountTooLong,
        FractionOfCent,
    };

    BankRecord() = default;
    explicit BankRecord(Values values);

    // sIn placed at the left (sAlign 0) or the right (any other) of iSize characters, filled
    // with the first character of sChar; a value of iSize characters or more keeps its first
    // iSize, also in a right-aligned field.
    static QString Pad(const QString& sIn, int sAlign, int iSize, const QString& sChar);

    // The code the bank knows the nominated account by, as stored: empty when the account is
    // not found. Database errors are thrown to the caller.
    static QString NominatedCode(const QString& nominatedAccNo);
    // Whether the file's two-digit field holds the code as it stands: empty (two zeros) or one
    // or two of the digits 0 to 9, the rule the account window applies to a typed code
    // (ChartRules::IsNominatedCode). A code stored otherwise ("-1", "1.5", " 7", "ab", "100")
    // is refused, never written cut or read as a number.
    static bool NominatedCodeFits(const QString& code);
    // The values of a transaction's line: its member (empty values when none has its number),
    // the nominated account's code as read by NominatedCode, and its first line's amount.
    // Database errors are thrown to the caller.
    static BankRecord Load(const clsTransaction& vTrans, const QString& nominatedCode, const QString& description,
                           const QDate& runDate);

    const Values& values() const { return m_values; }
    // The first value that would not reach the bank as it stands, or None. The two names are
    // only printed on statements: a character the code page lacks is written there as "?".
    Misfit Check() const;
    // Whether a name is written with "?" for characters the code page lacks.
    bool NamesChanged() const;
    // Why Check refuses the record, in the program's language, naming the value; empty for None.
    QString Reason() const;
    // The amount in cents as the bank reads it ("-15000"); meaningful only without a fraction
    // of a cent.
    QString Cents() const;
    // The 205 characters, each one that the code page holds (others become "?": Check refuses
    // a record that has any outside the names).
    QString Text() const;
    // Text as bytes of the code page, with CR LF.
    QByteArray Line() const;

private:
    Values m_values;
};
