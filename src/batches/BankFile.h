#pragma once

#include "batches/BankRecord.h"
#include "batches/PendingBankFiles.h"
#include "foundation/Outcome.h"
#include "platform/db/ReadScope.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Dialogue;
class QWidget;
class WholeFile;
class clsTransaction;

// The bank file of one debit-order run: chosen and created at the start, one line written after
// each transaction, closed at the end. It is written beside its name and put in place only when
// whole, so a failed or abandoned run leaves the file that was there before (or none); the file
// is readable by its owner only, as it holds the members' bank details. Inside a run's commit
// Record keeps the file's copy with the postings (PendingBankFiles), and Close after the commit
// puts the file in place and drops the copy. The file replaces only what stood under its name
// when it was chosen: should another program have put a file there since (a later run of the
// batch), that file stays and this one is written beside it under a free name, and Close says so.
//
// A character the code page lacks in the member's or the holder's name (printed only on the
// member's statement) is written as "?" and the member is noted (NamesChanged).
//
// A transaction whose line the bank could not use as it stands (no member or bank details,
// numbers that are not digits or do not fit, characters the code page lacks) is refused by
// Admit before anything is done with it, and noted with the reason.
//
// It reads the nominated account once per file and each line's member. The reads of one file
// share one read transaction (ReadScope), from the first line read to Record, Close or Discard,
// where each costs a few microseconds instead of SQLite's check of the journal file before every
// statement; inside a run's transaction that transaction holds them. Other programs cannot
// commit meanwhile: a caller writes the lines of a file in one go.
//
// Its questions (the file's name, whether to replace it) go through the dialogue its run is
// handed; what it only tells goes where its run says (the run's messages), else through the same
// dialogue. Both in the platform's message box with the product name as title.
class BankFile
{
public:
    enum class State { NotChosen, Open, Cancelled, Failed, Closed };
    enum class Written { Line, Misfit, Skipped, Failed };

    // What the file only tells, for its run to show in order with its own messages.
    using Tell = std::function<void(const Outcome::Note&)>;

    explicit BankFile(Dialogue& dialogue, Tell tell = {});
    ~BankFile();
    BankFile(const BankFile&) = delete;
    BankFile& operator=(const BankFile&) = delete;

    // Asks for the file and creates it; True when it is open. A cancelled choice says nothing
    // (Cancelled); an existing file is replaced only after the user agreed, No asks again;
    // a file that cannot be created, or a name whose file cannot be read, is told (Failed).
    bool Choose(QWidget* parent);
    // The name the file is made under: a name typed without an extension gets ".asc".
    static QString WithExtension(const QString& typed);
    // Creates the file, empty; an existing one is replaced when the file is closed. Refused
    // when what stands under the name cannot be read.
    bool Create(const QString& fileName);

    // What every line carries: the batch's nominated account, the statement description and the
    // run date. The account's code is read once per file, with its first line.
    void setNominatedAccount(const QString& vAccNo);
    void setDescription(const QString& vText) { m_description = vText; }
    void setRunDate(const QDate& vDate) { m_runDate = vDate; }

    // Whether the transaction's line can be written as the bank needs it; when not, the member
    // is noted with the reason. Database errors are thrown to the caller.
    bool Admit(const clsTransaction& vTrans);

    // Writes the line of one transaction while the file is open; a line Admit refuses is noted
    // and not written. The first failure, writing or reading the line's values, is told once
    // with its cause and drops the new file, keeping the old one: no later line is tried.
    // The line of the transaction admitted last (the same member and amount) is written with
    // the values it was admitted with, as a run does within its one transaction, without
    // reading them again.
    Written WriteFile(const clsTransaction& vTrans);

    // Who got no line and why: "name (member number): reason", the transaction's detail in
    // place of the name when no member has its number.
    QStringList NotWritten() const { return m_notWritten; }

    // Whose line has a name written with "?": "name (member number)".
    QStringList NamesChanged() const { return m_namesChanged; }

    // Inside the run's transaction, after the last line: keeps the copy of an open file with
    // the postings. Engine errors go to the caller.
    void Record();
    // Puts an open file in place under its name, or beside a file put there since it was
    // chosen (told); True when it stands complete. A failure is told and keeps the old file; a
    // recorded copy then waits for the next start.
    bool Close();
    // Undoes the file of a run that is taken back: an open file is dropped (the old one stays),
    // one already put in place is removed.
    void Discard();

    State state() const { return m_state; }
    QString FileName() const { return m_fileName; }
    // Where the closed file stands: its name, or the free name beside it.
    QString PlacedAs() const { return m_placedAs; }

    // For tests: asked before each line; a description makes that write fail with it.
    using WriteFault = std::function<QString()>;
    static void setWriteFault(WriteFault fault);
    // For tests: called by Close before anything else, after the run's commit.
    using BeforePlacing = std::function<void()>;
    static void setBeforePlacing(BeforePlacing hook);

private:
    // Create, with what stands under the name as read at the choice.
    bool create(const QString& fileName, const PendingBankFiles::Standing& standing);
    BankRecord load(const clsTransaction& vTrans);
    bool writeLine(const QByteArray& line);
    void fail(const QString& cause);
    void warn(const QString& text) const;
    int ask(const QString& text, int style) const;
    void note(const clsTransaction& vTrans, const QString& memberName, const QString& reason);

    Dialogue& m_dialogue;
    Tell m_tell;
    State m_state = State::NotChosen;
    QString m_fileName;
    bool m_replaces = false;
    // What stood under the name when the file was chosen (PendingBankFiles::Standing::Recorded).
    QString m_replaced;
    QString m_placedAs;
    std::unique_ptr<WholeFile> m_file;
    QString m_nominatedAccount;
    std::optional<QString> m_nominatedCode;
    // The record Admit made last, with the member number and amount it was made for.
    struct Admitted
    {
        QString lidNr;
        Currency amount;
        int lines = 0;
        BankRecord record;
    };
    std::optional<Admitted> m_admitted;
    std::optional<ReadScope> m_reads;
    QString m_description;
    QDate m_runDate;
    QStringList m_notWritten;
    QStringList m_namesChanged;
    QByteArray m_document; // what was written, for the copy
    qlonglong m_pendingId = -1;
};
