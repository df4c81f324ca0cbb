/*
 * Carries one debit-order bank file through its run. Choose or Create opens a WholeFile under the
 * chosen name, and WriteFile adds each transaction's line to both that file and m_document. Record
 * stores m_document with the postings, and Close places the file or Discard undoes it. The state
 * goes from NotChosen to Open or Cancelled, then from Open to Closed or Failed, and every writing
 * step first checks for Open, so after fail nothing more reaches the file. Admit hands its checked
 * record to WriteFile through m_admitted, and load opens the shared ReadScope that Record, Close,
 * Discard and fail end.
 */
#include "batches/BankFile.h"

#include "batches/PendingBankFiles.h"
#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/WholeFile.h"
#include "platform/db/DaoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

BankFile::WriteFault& faultRef()
{
    // One hook for every BankFile, created on the first call; while it is empty no fault is
    // injected.
    static BankFile::WriteFault f;
    return f;
}

BankFile::BeforePlacing& beforePlacingRef()
{
    static BankFile::BeforePlacing f;
    return f;
}

} // namespace

BankFile::BankFile(Dialogue& dialogue, Tell tell) : m_dialogue(dialogue), m_tell(std::move(tell)) {}

// An open file never closed (a run that ended by an exception) is discarded, not put in place.
BankFile::~BankFile() = default;

void BankFile::setWriteFault(WriteFault fault)
{
    faultRef() = std::move(fault);
}

void BankFile::setBeforePlacing(BeforePlacing hook)
{
    beforePlacingRef() = std::move(hook);
}

void BankFile::warn(const QString& text) const
{
    // A note goes to the run's Tell when one was given, so it appears in order among the run's
    // messages; otherwise it is shown as a box.
    const Outcome::Note note{text, BoxCodes::Exclamation, ProgramTitle(), BoxCodes::Captions::Platform};
    if (m_tell)
        m_tell(note);
    else
        m_dialogue.Show(note);
}

int BankFile::ask(const QString& text, int style) const
{
    // Questions always go through the dialogue, never through Tell, because an answer is needed.
    return m_dialogue.Show(Outcome::Note{text, style, ProgramTitle(), BoxCodes::Captions::Platform});
}

bool BankFile::Choose(QWidget* parent)
{
    // Loops until a name is accepted or the choice is cancelled; any answer but Yes to the replace
    // question shows the file dialogue again.
    for (;;) {
        QString file = m_dialogue.Choose({Dialogue::FileKind::Save, txt("Bank leernaam|Bank filename"), QString(),
                                          QStringLiteral("Bank files (*.asc)"), parent});
        if (file.isEmpty()) {
            m_state = State::Cancelled;
            return false;
        }
        // The extension is added before the name is checked, so the replace question and the
        // standing are about the file that will really be written.
        file = WithExtension(file);
        // What stands under the name now is handed to create, so Close later places the file only
        // over this, not over something saved there afterwards.
        const PendingBankFiles::Standing standing = PendingBankFiles::At(file);
        // A file that cannot be read is refused by create, not offered for replacing first.
        if (standing.kind == PendingBankFiles::Standing::Kind::File && QFileInfo(file).isFile()) {
            const int answer = ask(txt(SureQuestion::ReplaceFile).arg(QDir::toNativeSeparators(file)),
                                   BoxCodes::YesNo + BoxCodes::Exclamation);
            if (answer != BoxCodes::Yes)
                continue;
        }
        // The result of create is returned as it is: a refused or failed create ends the loop as
        // Failed rather than asking again.
        return create(file, standing);
    }
}

QString BankFile::WithExtension(const QString& typed)
{
    const QFileInfo info(typed);
    // Only the last part of the path is tested: "report" becomes "report.asc", "report.txt" stays,
    // and "a.b/report" still gets ".asc".
    if (info.fileName().contains(u'.') || info.isDir())
        return typed;
    return typed + QStringLiteral(".asc");
}

void BankFile::setNominatedAccount(const QString& vAccNo)
{
    m_nominatedAccount = vAccNo;
    // A new account invalidates the cached code, so the next load reads it again.
    m_nominatedCode.reset();
}

bool BankFile::Create(const QString& fileName)
{
    // Without a choice, the standing is read here, at creation.
    return create(fileName, PendingBankFiles::At(fileName));
}

bool BankFile::create(const QString& fileName, const PendingBankFiles::Standing& standing)
{
    // Every per-file value is reset, so a BankFile that is used for a second file carries nothing
    // over from the first.
    m_fileName = fileName;
    m_notWritten.clear();
    m_namesChanged.clear();
    m_document.clear();
    m_pendingId = -1;
    m_nominatedCode.reset();
    m_admitted.reset();
    m_reads.reset();
    // Only used by fail, to say that the earlier file was left unchanged.
    m_replaces = QFileInfo(fileName).isFile();
    // Kept for Record and for Close's TargetFor, which compare it with what stands under the name
    // later.
    m_replaced = standing.Recorded();
    m_placedAs.clear();
    auto file = std::make_unique<WholeFile>(fileName);
    if (!file->open()) {
        m_state = State::Failed;
        warn(txt("Kan nie leer skep nie|Cannot create file") + QStringLiteral("\n") + file->errorString());
        return false;
    }
    // The file is put in place only over what stood here when it was chosen, which must be read
    // to be known: found only at the placing, after the run's commit, its copy would wait and be
    // asked about at every start.
    if (standing.kind == PendingBankFiles::Standing::Kind::Unreadable) {
        // The file was opened first, so it is cancelled before the refusal is told.
        file->cancel();
        m_state = State::Failed;
        warn(txt("Die bankleer kan nie onder hierdie naam gestoor word nie: die leer wat reeds daar staan, kan nie "
                 "gelees word nie.|The bank file cannot be saved under this name: the file already there cannot be "
                 "read.")
             + u'\n' + QDir::toNativeSeparators(fileName) + u'\n' + standing.reason + u'\n'
             + txt("Kies 'n ander naam. Niks is gepos nie en geen bankleer is geskryf nie.|"
                   "Choose another name. Nothing was posted and no bank file was written."));
        return false;
    }
    m_file = std::move(file);
    m_state = State::Open;
    return true;
}

void BankFile::note(const clsTransaction& vTrans, const QString& memberName, const QString& reason)
{
    // For example "J Smith (1234): reason"; when there is no member name, the transaction's detail
    // takes its place.
    QString who = memberName.isEmpty() ? vTrans.TDetail() : memberName;
    if (!vTrans.LidNr().isEmpty())
        who += QStringLiteral(" (") + vTrans.LidNr() + u')';
    m_notWritten << who + QStringLiteral(": ") + reason;
}

BankRecord BankFile::load(const clsTransaction& vTrans)
{
    // The read transaction is opened lazily with the first line read and held until Record, Close,
    // Discard or fail, so all lines of a file share it.
    if (!m_reads)
        m_reads.emplace(MainDatabase);
    // The nominated code is read once per file; create and setNominatedAccount reset it.
    if (!m_nominatedCode)
        m_nominatedCode = BankRecord::NominatedCode(m_nominatedAccount);
    return BankRecord::Load(vTrans, *m_nominatedCode, m_description, m_runDate);
}

namespace {

Currency firstAmount(const clsTransaction& vTrans)
{
    // Lines are counted from 1 here; with no lines a default Currency is returned, so WriteFile's
    // comparison still works.
    return vTrans.Lines().Count() < 1 ? Currency() : vTrans.Lines().Item(1).Amount();
}

} // namespace

bool BankFile::Admit(const clsTransaction& vTrans)
{
    // Cleared first, so that a refused or throwing Admit leaves no stale record for WriteFile.
    m_admitted.reset();
    const BankRecord record = load(vTrans);
    if (record.Check() == BankRecord::Misfit::None) {
        // Member number, first amount and line count are kept so WriteFile can tell whether it is
        // given the same transaction.
        m_admitted = Admitted{vTrans.LidNr(), firstAmount(vTrans), vTrans.Lines().Count(), record};
        return true;
    }
    note(vTrans, record.values().memberName, record.Reason());
    return false;
}

BankFile::Written BankFile::WriteFile(const clsTransaction& vTrans)
{
    if (m_state != State::Open)
        return Written::Skipped;
    // Taken and cleared in one step, so an admitted record is used at most once.
    const std::optional<Admitted> admitted = std::exchange(m_admitted, std::nullopt);
    // Example: Admit for member 12 at 150.00, then WriteFile for member 12 at 200.00, reads the
    // values again and checks them again.
    const bool asAdmitted = admitted && admitted->lidNr == vTrans.LidNr() && admitted->lines == vTrans.Lines().Count()
                            && admitted->amount == firstAmount(vTrans);
    BankRecord record;
    // Only a DaoError ends the file here; other exceptions pass to the caller with the file still
    // open.
    try {
        record = asAdmitted ? admitted->record : load(vTrans);
    } catch (const DaoError& e) {
        fail(e.description);
        return Written::Failed;
    }
    // A record admitted has passed the check already.
    if (!asAdmitted && record.Check() != BankRecord::Misfit::None) {
        note(vTrans, record.values().memberName, record.Reason());
        return Written::Misfit;
    }
    // On failure writeLine has already told the cause and dropped the file.
    if (!writeLine(record.Line()))
        return Written::Failed;
    // A changed name is noted only once its line is written; a failed line notes nothing.
    if (record.NamesChanged()) {
        QString who = record.values().memberName;
        if (!vTrans.LidNr().isEmpty())
            who += QStringLiteral(" (") + vTrans.LidNr() + u')';
        m_namesChanged << who;
    }
    return Written::Line;
}

bool BankFile::writeLine(const QByteArray& line)
{
    QString fault;
    // The test hook is asked first; a non-empty text skips the real write.
    if (faultRef())
        fault = faultRef()();
    if (fault.isEmpty() && !m_file->write(line))
        fault = m_file->errorString();
    if (fault.isEmpty()) {
        // Only lines that were written reach m_document, so the recorded copy matches the file.
        m_document += line;
        return true;
    }
    fail(fault);
    return false;
}

void BankFile::fail(const QString& cause)
{
    // The state becomes Failed, so WriteFile skips, Record stores nothing and Close returns false
    // for the rest of the run.
    m_reads.reset();
    m_file->cancel();
    m_file.reset();
    m_state = State::Failed;
    QString text = txt("Kan nie die bankleer skryf nie|Cannot write the bank file") + u'\n'
                   + QDir::toNativeSeparators(m_fileName) + u'\n' + cause;
    // What stood there before is still there: say so, so nobody takes it for this run's.
    if (m_replaces)
        text += u'\n' + txt("Die vorige leer is onveranderd gelaat.|The previous file was left unchanged.");
    // The postings are stored: their file is kept in the books and written at the next start.
    if (m_pendingId >= 0)
        text += u'\n' + txt("Die leer word by die volgende begin van die program geskryf.|"
                            "The file is written at the next start of the program.");
    warn(text);
}

void BankFile::Record()
{
    m_reads.reset();
    // Only an open file is recorded; the id lets Close mark and then drop the copy, and lets fail
    // say it will be written at the next start.
    if (m_state == State::Open)
        m_pendingId = PendingBankFiles::Record(m_fileName, m_document, m_runDate, m_replaced);
}

bool BankFile::Close()
{
    m_reads.reset();
    if (m_state != State::Open)
        return false;
    // The hook runs before TargetFor, so a test can put a file under the name first.
    if (beforePlacingRef())
        beforePlacingRef()();
    // A file put under the name since it was chosen (a later run's) is never written over.
    const PendingBankFiles::Target target = PendingBankFiles::TargetFor(m_fileName, m_replaced);
    if (target.fileName.isEmpty()) {
        fail(target.error);
        return false;
    }
    // The copy is marked before its file is written, so a copy that outlives the writing is
    // never written again unasked.
    QString error;
    // Only a recorded copy has anything to mark.
    if (m_pendingId >= 0 && !PendingBankFiles::MarkPlacing(m_pendingId, target.fileName, error)) {
        fail(error);
        return false;
    }
    bool placed = false;
    // The open file was made for m_fileName, so for a name beside it that file is cancelled and
    // the whole document is written afresh from m_document.
    if (target.beside) {
        m_file->cancel();
        placed = WholeFile::Write(target.fileName, m_document, error);
    } else {
        placed = m_file->commit();
        error = m_file->errorString();
    }
    if (!placed) {
        // Unmarked, so the copy counts as waiting again and is written at the next start, as
        // fail's message says.
        if (m_pendingId >= 0)
            PendingBankFiles::UnmarkPlacing(m_pendingId);
        fail(error);
        return false;
    }
    m_file.reset();
    m_state = State::Closed;
    m_placedAs = target.fileName;
    // The copy is dropped only once the file stands; the exchange also resets the id, so a later
    // Discard or fail does not refer to it.
    if (m_pendingId >= 0)
        PendingBankFiles::Drop(std::exchange(m_pendingId, -1));
    if (target.beside)
        warn(txt("'n Ander leer is intussen onder die bankleer se naam gestoor; dit is onveranderd gelaat:|"
                 "Another file was saved under the bank file's name meanwhile; it was left unchanged:")
             + u'\n' + QDir::toNativeSeparators(m_fileName) + u'\n'
             + txt("Hierdie lopie se bankleer is langsaan geskryf as:|This run's bank file was written beside it as:") + u'\n'
             + QDir::toNativeSeparators(m_placedAs));
    return true;
}

void BankFile::Discard()
{
    // A copy recorded goes with the run's rollback.
    m_pendingId = -1;
    m_reads.reset();
    if (m_state == State::Open) {
        m_file->cancel();
        m_file.reset();
        m_state = State::Failed;
    } else if (m_state == State::Closed) {
        // Only this run's file: never one another program has put there since.
        if (PendingBankFiles::At(m_placedAs).Holds(m_document))
            QFile::remove(m_placedAs);
        m_state = State::Failed;
    }
}
