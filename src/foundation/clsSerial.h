#pragma once

#include <QString>
#include <optional>

// The document-number series of table SerialNumbers: proposes the next number of a series,
// stores the number used, and draws ledger transaction numbers inside the posting.
class clsSerial
{
public:
    // The next number of the series (the key in any case); nothing is stored. "1" without a row.
    // A series that cannot be read ends the program; a file locked by another program past the
    // lock wait, or a disk without room, goes to the caller as the engine's error (as for every
    // member here).
    QString GetSerial(const QString& vKeyName) const;
    // Reads, increments and stores "TNO" in one step; run inside the posting's transaction.
    // "1" without a row (nothing stored). A second failure to lock the row goes to the caller.
    // A lock or a full disk goes to the caller; any other error ends the program.
    QString NextTNO() const;
    // Stores vSerial as the last number issued. A missing row is created only for a serial
    // that is a plain number.
    void SaveSerial(const QString& vKeyName, const QString& vSerial) const;
    // The number a document of the series is stored with, taken inside the caller's write
    // transaction, with the series moved on to it. docNo is the number in the window, proposed
    // the number GetSerial proposed there. A proposal the series has issued meanwhile (another
    // program saved it) gives way to the next number of the series; a number typed over the
    // proposal is kept as typed. The number taken becomes the series' last, also when it stands
    // behind it, so the next proposal follows it. Engine errors as for GetSerial and SaveSerial.
    QString TakeNumber(const QString& vKeyName, const QString& docNo, const QString& proposed) const;

    // The successor of a serial: decimal, or counting in 0-9 and A-Z. Empty for a decimal
    // series whose value is not a number.
    static QString IncrementSerial(const QString& serial, bool alphanumeric);
    // How a comes before (<0), with (0) or after (>0) b in a series' counting; none when either
    // does not count in it (text that is no number in a decimal series).
    static std::optional<int> CompareSerials(const QString& a, const QString& b, bool alphanumeric);
};
