#include "batches/BankFile.h"

#include "batches/BankRecord.h"
#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/db/DaoError.h"
#include "platform/widgets/StdDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace {

BankFile::WriteFault& faultRef()
{
    static BankFile::WriteFault f;
    return f;
}

} // namespace

BankFile::BankFile() = default;

// An open file never closed (a run that ended by an exception) is discarded, not put in place.
BankFile::~BankFile() = default;

void BankFile::setWriteFault(WriteFault fault)
{
    faultRef() = std::move(fault);
}

void BankFile::warn(const QString& text) const
{
    StdDialogs::current().msgBox(text, StdDialogs::Exclamation, ProgramTitle());
}

bool BankFile::Choose(QWidget* parent)
{
    for (;;) {
        const QString file = StdDialogs::current().getSaveFileName(
            parent, txt("Bank leernaam|Bank filename"), QString(), QStringLiteral("Bank files (*.asc)"));
        if (file.isEmpty()) {
            m_state = State::Cancelled;
            return false;
        }
        if (QFileInfo(file).isFile()) {
            const QString ask = txt("%1 bestaan reeds.\nWil jy dit vervang?|%1 already exists.\nDo you want to replace it?");
            const int answer = StdDialogs::current().msgBox(ask.arg(QDir::toNativeSeparators(file)),
                                                            StdDialogs::YesNo + StdDialogs::Exclamation, ProgramTitle());
            if (answer != StdDialogs::Yes)
                continue;
        }
        return Create(file);
    }
}

bool BankFile::Create(const QString& fileName)
{
    m_fileName = fileName;
    m_notWritten.clear();
    const QFileInfo target(fileName);
    auto file = std::make_unique<QSaveFile>(fileName);
    QString error;
    if (target.isDir())
        error = QStringLiteral("Is a directory");
    else if (!file->open(QIODevice::WriteOnly))
        error = file->errorString();
    else if (!file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        error = file->errorString();
    if (!error.isEmpty()) {
        m_state = State::Failed;
        warn(txt("Kan nie leer skep nie|Cannot create file") + QStringLiteral("\n") + error);
        return false;
    }
    m_replaces = target.exists();
    m_file = std::move(file);
    m_state = State::Open;
    return true;
}

BankFile::Written BankFile::WriteFile(const clsTransaction& vTrans)
{
    if (m_state != State::Open)
        return Written::Skipped;
    BankRecord record;
    try {
        record = BankRecord::Load(vTrans, m_nominatedAccount, m_description, m_runDate);
    } catch (const DaoError& e) {
        fail(e.description);
        return Written::Failed;
    } catch (const std::out_of_range& e) {
        fail(QString::fromUtf8(e.what()));
        return Written::Failed;
    }
    if (record.Check() != BankRecord::Misfit::None) {
        const QString name = record.values().memberNo.isEmpty() ? vTrans.TDetail() : record.values().memberName;
        m_notWritten << name;
        return Written::Misfit;
    }
    if (!writeLine(record.Line()))
        return Written::Failed;
    return Written::Line;
}

bool BankFile::writeLine(const QByteArray& line)
{
    QString fault;
    if (faultRef())
        fault = faultRef()();
    // Flushed line by line, so a full disk is told at the line it hits.
    if (fault.isEmpty() && (m_file->write(line) != line.size() || !m_file->flush()))
        fault = m_file->errorString();
    if (fault.isEmpty())
        return true;
    fail(fault);
    return false;
}

void BankFile::fail(const QString& description)
{
    warn(description);
    m_file->cancelWriting();
    m_file.reset();
    // The user gave up the old file when choosing its name; left in place it could be taken
    // for this run's.
    if (m_replaces)
        QFile::remove(m_fileName);
    m_state = State::Failed;
}

void BankFile::ReportNotWritten() const
{
    if (m_notWritten.isEmpty())
        return;
    warn(txt("Hierdie lede is nie in die bankleer geskryf nie, want hul besonderhede pas nie in die velde nie:|"
             "These members were not written to the bank file because their details do not fit its fields:")
         + QStringLiteral("\n") + m_notWritten.join(u'\n'));
}

bool BankFile::Close()
{
    if (m_state != State::Open)
        return false;
    if (!m_file->commit()) {
        const QString error = m_file->errorString();
        m_file.reset();
        if (m_replaces)
            QFile::remove(m_fileName);
        m_state = State::Failed;
        warn(error);
        return false;
    }
    m_file.reset();
    m_state = State::Closed;
    return true;
}
