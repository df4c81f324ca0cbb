#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSaveFile;
class QWidget;
class clsTransaction;

// The bank file of one debit-order run: chosen and created at the start, one line written after
// each transaction, closed at the end. It is written beside its name and put in place when it is
// closed, so a failed or abandoned run leaves no half file the bank could be sent; the file is
// readable by its owner only, as it holds the members' bank details.
//
// Messages go through the platform's message box with the product name as title. A line whose
// values do not fit their fields is left out, and the members are named once after the run.
class BankFile
{
public:
    enum class State { NotChosen, Open, Cancelled, Failed, Closed };
    enum class Written { Line, Misfit, Skipped, Failed };

    BankFile();
    ~BankFile();
    BankFile(const BankFile&) = delete;
    BankFile& operator=(const BankFile&) = delete;

    // Asks for the file and creates it; True when it is open. A cancelled choice says nothing
    // (Cancelled); an existing file is replaced only after the user agreed, No asks again;
    // a file that cannot be created is told (Failed).
    bool Choose(QWidget* parent);
    // Creates the file, empty; an existing one is replaced when the file is closed.
    bool Create(const QString& fileName);

    // What every line carries: the batch's nominated account, the statement description and the
    // run date.
    void setNominatedAccount(const QString& vAccNo) { m_nominatedAccount = vAccNo; }
    void setDescription(const QString& vText) { m_description = vText; }
    void setRunDate(const QDate& vDate) { m_runDate = vDate; }

    // Writes the line of one transaction while the file is open. The first failure, writing or
    // reading the line's values, is told once and removes the file: no later line is tried.
    Written WriteFile(const clsTransaction& vTrans);

    // Who got no line because a value does not fit: the member's name, or the transaction's
    // detail when it has no member.
    QStringList NotWritten() const { return m_notWritten; }
    // Names them in one message; says nothing when every line fitted.
    void ReportNotWritten() const;

    // Puts an open file in place under its name; True when it stands there complete. A failure
    // is told and leaves no file.
    bool Close();

    State state() const { return m_state; }
    QString FileName() const { return m_fileName; }

    // For tests: asked before each line; a description makes that write fail with it.
    using WriteFault = std::function<QString()>;
    static void setWriteFault(WriteFault fault);

private:
    bool writeLine(const QByteArray& line);
    void fail(const QString& description);
    void warn(const QString& text) const;

    State m_state = State::NotChosen;
    QString m_fileName;
    bool m_replaces = false;
    std::unique_ptr<QSaveFile> m_file;
    QString m_nominatedAccount;
    QString m_description;
    QDate m_runDate;
    QStringList m_notWritten;
};
