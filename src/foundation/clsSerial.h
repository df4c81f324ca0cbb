#pragma once

#include <QString>

// The document-number series of table SerialNumbers: proposes the next number of a series,
// stores the number used, and draws ledger transaction numbers inside the posting.
class clsSerial
{
public:
    // The next number of the series (the key in any case); nothing is stored. "1" without a row.
    // Given the type (TType) of the ledger documents the series numbers, a number the books
    // already hold for that type is passed over for the next one they do not hold; none (empty)
    // when no free number lies within FreeNumberReach of the series, or the series has no next
    // number (IncrementSerial). The look-ahead reads in one read transaction.
    // Every engine error goes to the caller (as for every member here), a series that cannot be
    // read (no number in it) as 94.
    QString GetSerial(const QString& vKeyName, const QString& documentType = QString()) const;
    // Reads, increments and stores "TNO" in one step; run inside the posting's transaction.
    // "1" without a row (nothing stored). A second failure to lock the row goes to the caller.
    // Every engine error goes to the caller, whose transaction lets go of the file before it is
    // told; a series that is no number as 13.
    QString NextTNO() const;
    // Stores vSerial as the last number issued. A missing row is created only for a serial
    // that is a plain number. An empty serial stores nothing.
    void SaveSerial(const QString& vKeyName, const QString& vSerial) const;
    // The number a document of the series is stored with, taken inside the caller's write
    // transaction, with the series moved on to it. docNo is the number in the window, proposed
    // the number GetSerial proposed there, documentType the type (TType) of the documents. A
    // kept proposal that the books hold for the type by now (another program saved it) gives
    // way to the next number they do not hold; empty when none lies within FreeNumberReach. A
    // number typed over the proposal is kept as typed, held or not. The number taken becomes
    // the series' last, also when it stands behind it, so the next proposal follows it. Engine
    // errors as for GetSerial and SaveSerial.
    QString TakeNumber(const QString& vKeyName, const QString& docNo, const QString& proposed,
                       const QString& documentType) const;
    // How many numbers a proposal looks at, from the series' next on, for one the books do not
    // hold: a run of held numbers is passed over, but the search ends.
    static constexpr int FreeNumberReach = 10000;
    // The statement that tells whether the books hold a document number for a type (the type
    // and the number bound, in that order); it seeks the number in its index.
    static QString HeldDocNoSql();

    // The successor of a serial: decimal, or counting in 0-9 and A-Z. Empty for a decimal
    // series whose value is not a number ("nan" and "inf" included), or one whose successor
    // cannot be counted exactly (a whole number past 64 bits, any other past 15 significant
    // digits).
    static QString IncrementSerial(const QString& serial, bool alphanumeric);
    // Why a record numbered from the series was not stored: the series (its key) has no next
    // number. numbered is what it numbers, in the current language ("batch").
    static QString NoNextNumber(const QString& vKeyName, const QString& numbered);
};
