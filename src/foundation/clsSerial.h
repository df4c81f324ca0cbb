#pragma once

#include <QString>

// The document-number series of table SerialNumbers: proposes the next number of a series,
// stores the number used, and draws ledger transaction numbers inside the posting.
class clsSerial
{
public:
    // The next number of the series (the key in any case); nothing is stored. "1" without a row.
    // A series that cannot be read ends the program; a file locked by another program past the
    // lock wait goes to the caller as the engine's error (as for SaveSerial).
    QString GetSerial(const QString& vKeyName) const;
    // Reads, increments and stores "TNO" in one step; run inside the posting's transaction.
    // "1" without a row (nothing stored). A second failure to lock the row goes to the caller.
    QString NextTNO() const;
    // Stores vSerial as the last number issued. A missing row is created only for a serial
    // that is a plain number.
    void SaveSerial(const QString& vKeyName, const QString& vSerial) const;

    // The successor of a serial: decimal, or counting in 0-9 and A-Z. Empty for a decimal
    // series whose value is not a number.
    static QString IncrementSerial(const QString& serial, bool alphanumeric);
};
