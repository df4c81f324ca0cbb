/*
 * Keeps debit-order bank files in the database until they stand on disk, and at start-up writes
 * the ones still waiting. Record stores a run's document with its machine, its run date and the
 * Recorded form of what it replaced. PutInPlace reads the rows oldest first and handles each copy
 * from this machine: it checks it, drops one already in place, asks about one that may have been
 * sent, picks a target with TargetFor, marks PlacedAs, writes the file, then drops the row.
 * Standing and At describe what stands at a path by its SHA-256 digest, so comparisons need no
 * kept file. AtStartUp turns the outcome into one message.
 */
#include "batches/PendingBankFiles.h"

#include "batches/BankRecord.h"
#include "foundation/Globals.h"
#include "foundation/Dialogue.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/WholeFile.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>

namespace {

// The Recorded form of an absent file. Standing::Is compares it with a copy's replaced value.
const QString NoFile = QStringLiteral("none");
const QString Sha256 = QStringLiteral("sha256:");

// Each copy is tagged with the host name, and only copies whose tag matches this host are written
// here.
QString machine()
{
    return QSysInfo::machineHostName();
}

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Only whole bank lines are written from the database to a path it names.
bool wholeLines(const QByteArray& document)
{
    // Each line is BankRecord::Length bytes plus CR LF, so a document of three lines has 3 ×
    // (Length + 2) bytes. A cut-off last line fails the modulo check, and a line without CR LF at
    // its end fails the loop. An empty document passes.
    const qsizetype size = BankRecord::Length + 2;
    if (document.size() % size != 0)
        return false;
    for (qsizetype at = 0; at < document.size(); at += size)
        if (document.at(at + size - 2) != '\r' || document.at(at + size - 1) != '\n')
            return false;
    return true;
}

// One row of PendingBankFiles. placedAs is set only while a write is under way. replaced is the
// Recorded form that TargetFor and mayHaveBeenSent compare with what stands at fileName. runDate
// stays invalid when the column is null.
struct Copy
{
    qlonglong id = 0;
    QString fileName;
    QString machine;
    QByteArray document;
    QString replaced;
    QString placedAs;
    QDate runDate;
};

// The run's date as the copy keeps it; a copy kept before the date was takes it from its first
// line.
QString runDateOf(const Copy& copy)
{
    QDate date = copy.runDate;
    // The fallback reads the eight characters at offset 187 as yyyyMMdd and needs at least one
    // full line. Without a valid date the message shows "?".
    if (!date.isValid() && copy.document.size() >= BankRecord::Length)
        date = QDate::fromString(QString::fromLatin1(copy.document.mid(187, 8)), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? vb::Format(date, QStringLiteral("Short Date")) : QStringLiteral("?");
}

QString shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

std::vector<Copy> copies()
{
    // Ordering by ID puts older runs first. So when two copies share a name, the earlier one takes
    // the name and the later one goes beside it.
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT ID, FileName, Machine, Document, Replaced, PlacedAs, RunDate FROM PendingBankFiles ORDER BY ID"),
        dbOpenSnapshot);
    std::vector<Copy> out;
    for (; !rs->Eof(); rs->MoveNext()) {
        Copy c;
        c.id = rs->Fields(0).asLong();
        c.fileName = rs->Fields(1).asString();
        c.machine = rs->Fields(2).asString();
        c.document = rs->Fields(3).Value().toByteArray();
        c.replaced = rs->Fields(4).asString();
        c.placedAs = rs->Fields(5).asString();
        const Field date = rs->Fields(6);
        if (!date.isNull())
            c.runDate = date.asDate();
        out.push_back(std::move(c));
    }
    rs->Close();
    return out;
}

// Whether the copy stands in place already: under its name or where it was being written.
bool inPlace(const Copy& copy)
{
    if (PendingBankFiles::At(copy.fileName).Holds(copy.document))
        return true;
    // A placedAs that differs from fileName is the beside name the write was aimed at.
    return !copy.placedAs.isEmpty() && copy.placedAs != copy.fileName
           && PendingBankFiles::At(copy.placedAs).Holds(copy.document);
}

// A copy marked as being written whose bytes are not in place: written, then moved to the
// bank or written over, or cut off before it stood; the program cannot tell. Only when its own
// name still holds the very file its run replaced was it surely never written.
bool mayHaveBeenSent(const Copy& copy)
{
    // A copy without a mark was never being written, so it cannot have been sent.
    if (copy.placedAs.isEmpty())
        return false;
    // The beside name was free when it was chosen, so nothing that stands there now proves the
    // write never happened.
    if (copy.placedAs != copy.fileName)
        return true;
    const PendingBankFiles::Standing now = PendingBankFiles::At(copy.fileName);
    // Only a file whose digest is still the replaced one counts as never written. For example,
    // with replaced "none" and the name now absent, kind is Absent rather than File, so the copy
    // may have been sent.
    return !(now.kind == PendingBankFiles::Standing::Kind::File && now.Is(copy.replaced));
}

} // namespace

namespace PendingBankFiles {

QString Standing::Recorded() const
{
    // An Unreadable standing gives an empty string, and Is never matches an empty string, so an
    // unreadable file never counts as the one replaced.
    switch (kind) {
    case Kind::Absent: return NoFile;
    case Kind::File: return Sha256 + QString::fromLatin1(digest.toHex());
    case Kind::Unreadable: break;
    }
    return QString();
}

bool Standing::Is(const QString& recorded) const
{
    // An empty recorded value never matches, so a copy with no replaced value never counts as
    // standing on its replaced file.
    return !recorded.isEmpty() && Recorded() == recorded;
}

bool Standing::Holds(const QByteArray& bytes) const
{
    return kind == Kind::File && digest == digestOf(bytes);
}

Standing At(const QString& fileName)
{
    Standing s;
    const QFileInfo info(fileName);
    // A dangling symlink does not exist but is still a link. It goes on to open, fails, and counts
    // as Unreadable rather than Absent, so nothing is written through it.
    if (!info.exists() && !info.isSymLink())
        return s;
    if (info.isDir()) {
        s.kind = Standing::Kind::Unreadable;
        s.reason = QStringLiteral("Is a directory");
        return s;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        s.kind = Standing::Kind::Unreadable;
        s.reason = file.errorString();
        return s;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The whole file is hashed from the device; a read error partway through makes it Unreadable.
    if (!hash.addData(&file)) {
        s.kind = Standing::Kind::Unreadable;
        s.reason = file.errorString();
        return s;
    }
    s.kind = Standing::Kind::File;
    s.digest = hash.result();
    return s;
}

Target TargetFor(const QString& fileName, const QString& replaced)
{
    // The result is {name to write, whether beside, error}. An unreadable path gives no name,
    // together with the reason, and nothing is written.
    const Standing now = At(fileName);
    if (now.kind == Standing::Kind::Unreadable)
        return {QString(), false, now.reason};
    // The copy takes its own name only when nothing stands there or the file there is still the
    // one its run replaced.
    if (now.kind == Standing::Kind::Absent || now.Is(replaced))
        return {fileName, false, QString()};
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // The name is tried as "base (n).suffix" for n from 2 to 999. For example, an occupied
    // "debits.txt" gives "debits (2).txt" when that name is free. completeBaseName keeps inner
    // dots, so "a.b.txt" yields "a.b (2).txt". A name without a suffix becomes "name (2)".
    for (int n = 2; n < 1000; ++n) {
        const QString free = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        const QFileInfo candidate(free);
        if (!candidate.exists() && !candidate.isSymLink())
            return {free, true, QString()};
    }
    // When all 998 names are taken, no name comes back; beside is true and the error says why.
    return {QString(), true, txt("geen vrye naam langs die leer nie|no free name beside the file")};
}

qlonglong Record(const QString& fileName, const QByteArray& document, const QDate& runDate, const QString& replaced)
{
    // An invalid run date is stored as null, and copies() then reads it back as an invalid date.
    MainDatabase->Execute(
        QStringLiteral("INSERT INTO PendingBankFiles (FileName, Machine, Document, RunDate, Replaced) VALUES (?, ?, ?, ?, ?)"),
        {fileName, machine(), document, runDate.isValid() ? QVariant(runDate) : QVariant(), replaced}, dbFailOnError);
    // Writers take turns on the file, so the highest number inside this transaction is ours.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT Max(ID) FROM PendingBankFiles"), dbOpenSnapshot);
    const qlonglong id = rs->Fields(0).asLong();
    rs->Close();
    return id;
}

bool MarkPlacing(qlonglong id, const QString& target, QString& error)
{
    try {
        // PlacedAs is set before the file is written. If the program stops during the write, the
        // next start finds the mark and mayHaveBeenSent asks before it writes again.
        MainDatabase->Execute(QStringLiteral("UPDATE PendingBankFiles SET PlacedAs = ? WHERE ID = ?"), {target, id},
                              dbFailOnError);
        // A copy whose row is gone has no mark: it is not written unmarked.
        if (MainDatabase->RecordsAffected() != 1) {
            error = txt("die wagtende afskrif is nie meer in die databasis nie|the waiting copy is no longer in the database");
            return false;
        }
        return true;
    } catch (const DaoError& e) {
        // A database error becomes the caller's reason, and the copy is not written.
        error = e.description;
        return false;
    }
}

void UnmarkPlacing(qlonglong id)
{
    // Should this fail, the next start finds the mark and asks before it writes.
    try {
        // Clearing the mark after a failed write means the next start retries without asking
        // whether the file was sent.
        MainDatabase->Execute(QStringLiteral("UPDATE PendingBankFiles SET PlacedAs = Null WHERE ID = ?"), {id},
                              dbFailOnError);
    } catch (const DaoError&) {
    }
}

void Drop(qlonglong id)
{
    try {
        // Errors are swallowed here. A row that outlives its written file is found by inPlace at
        // the next start and dropped then.
        MainDatabase->Execute(QStringLiteral("DELETE FROM PendingBankFiles WHERE ID = ?"), {id}, dbFailOnError);
    } catch (const DaoError&) {
    }
}

Placings PutInPlace(Dialogue& dialogue)
{
    Placings out;
    const QString here = machine();
    // The copies written under their own names in this start, by name: a later copy of the
    // same name goes beside the earlier one's file, and is told so.
    QHash<QString, QByteArray> writtenNow;
    for (const Copy& copy : copies()) {
        // Copies from other machines are only listed; that machine writes them at its own start.
        if (copy.machine != here) {
            out.elsewhere << copy.machine + QStringLiteral(": ") + shown(copy.fileName);
            continue;
        }
        // Asked at every start until it is written or the user lets it go.
        const auto cannotWrite = [&](const QString& reason) {
            // The default button is No, so dismissing the question keeps the copy waiting. Only
            // Yes drops the row for good.
            const int answer = dialogue.Show(Outcome::Note{
                txt("Die bankleer van die debietorder lopie van %1 kan nie geskryf word nie:\n%2: %3\n"
                    "Dit word by die volgende begin weer probeer. Laat dit eerder gaan? Dan word dit nooit geskryf nie.|"
                    "The bank file of the debit-order run of %1 cannot be written:\n%2: %3\n"
                    "It is tried again at the next start. Let it go instead? It is then never written.")
                    .arg(runDateOf(copy), shown(copy.fileName), reason),
                BoxCodes::YesNo + BoxCodes::Exclamation + BoxCodes::DefaultButton2, ProgramTitle()});
            if (answer == BoxCodes::Yes) {
                Drop(copy.id);
                out.letGo << shown(copy.fileName);
            } else {
                out.waiting << shown(copy.fileName) + QStringLiteral(": ") + reason;
            }
        };
        // A relative path, or a document that is not whole bank lines, is never written.
        if (!QDir::isAbsolutePath(copy.fileName) || !wholeLines(copy.document)) {
            cannotWrite(txt("nie 'n bankleer nie|not a bank file"));
            continue;
        }
        // Written already, its row outliving the placing: nothing is written again.
        if (inPlace(copy)) {
            Drop(copy.id);
            continue;
        }
        if (mayHaveBeenSent(copy)) {
            // The default button is Cancel. Yes goes on to write, No drops the row, and any other
            // answer keeps it for the next start.
            const int answer = dialogue.Show(Outcome::Note{
                txt("Die bankleer van die debietorder lopie van %1 is dalk reeds geskryf en na die bank gestuur:\n%2\n"
                    "Skryf dit weer?\n(Nee laat dit gaan; Kanselleer vra weer by die volgende begin.)|"
                    "The bank file of the debit-order run of %1 may already have been written and sent to the bank:\n%2\n"
                    "Write it again?\n(No lets it go; Cancel asks again at the next start.)")
                    .arg(runDateOf(copy), shown(copy.placedAs)),
                BoxCodes::YesNoCancel + BoxCodes::Question + BoxCodes::DefaultButton3, ProgramTitle()});
            if (answer == BoxCodes::No) {
                Drop(copy.id);
                out.letGo << shown(copy.fileName);
                continue;
            }
            if (answer != BoxCodes::Yes) {
                out.kept << shown(copy.fileName);
                continue;
            }
        }
        const Target target = TargetFor(copy.fileName, copy.replaced);
        if (target.fileName.isEmpty()) {
            cannotWrite(target.error);
            continue;
        }
        QString reason;
        if (!MarkPlacing(copy.id, target.fileName, reason)) {
            cannotWrite(reason);
            continue;
        }
        if (!WholeFile::Write(target.fileName, copy.document, reason)) {
            // The mark is cleared because nothing was written, so the next start treats the copy
            // as never sent.
            UnmarkPlacing(copy.id);
            cannotWrite(reason);
            continue;
        }
        // The row is dropped only after a successful write. If the drop fails, inPlace clears the
        // row at the next start.
        Drop(copy.id);
        if (!target.beside) {
            // The document written under each name in this start is remembered, so a later copy of
            // that name can tell whose file pushed it beside.
            writtenNow.insert(copy.fileName, copy.document);
            out.placed << shown(copy.fileName);
            continue;
        }
        const auto earlier = writtenNow.constFind(copy.fileName);
        // This tells apart an earlier copy of this start that took the name from a file that
        // already stood there. For example, copies 5 and 7 both name "debits.txt": copy 5 writes
        // it, copy 7 goes to "debits (2).txt" and is listed under besideEarlier.
        const bool besideEarlier = earlier != writtenNow.constEnd() && At(copy.fileName).Holds(*earlier);
        QStringList& told = besideEarlier ? out.besideEarlier : out.beside;
        told << shown(target.fileName) + QStringLiteral(" (") + txt("langs|beside") + u' ' + shown(copy.fileName) + u')';
    }
    return out;
}

::Outcome AtStartUp(Dialogue& dialogue)
{
    ::Outcome result;
    Placings out;
    try {
        // A database error ends the start-up work with only the error's text as the message.
        out = PutInPlace(dialogue);
    } catch (const DaoError& e) {
        result.addMessage(e.description, BoxCodes::Exclamation);
        return result;
    }
    QStringList parts;
    // A group with no files leaves its heading out.
    const auto section = [&parts](const QString& heading, const QStringList& files) {
        if (!files.isEmpty())
            parts << heading + QStringLiteral("\r\n") + files.join(QStringLiteral("\r\n"));
    };
    section(txt("Die bankleer van 'n debietorder lopie wat gepos is voordat die program gestop het, is nou geskryf:|"
                "The bank file of a debit-order run that was posted before the program stopped has now been written:"),
            out.placed);
    section(txt("Die bankleer van 'n debietorder lopie wat gepos is voordat die program gestop het, is onder 'n ander "
                "naam geskryf: onder sy eie naam staan 'n later leer, wat onveranderd gelaat is:|"
                "The bank file of a debit-order run that was posted before the program stopped has been written under "
                "another name: a later file stands under its own name and was left unchanged:"),
            out.beside);
    section(txt("Die bankleer van 'n debietorder lopie wat gepos is voordat die program gestop het, is onder 'n ander "
                "naam geskryf: die bankleer van 'n vroeër lopie wat vir dieselfde naam gewag het, is pas onder daardie "
                "naam geskryf:|"
                "The bank file of a debit-order run that was posted before the program stopped has been written under "
                "another name: the bank file of an earlier run that waited for the same name has just been written "
                "under that name:"),
            out.besideEarlier);
    section(txt("Die bankleer van 'n debietorder lopie wag om by die volgende begin van die program op 'n ander "
                "rekenaar geskryf te word:|"
                "The bank file of a debit-order run waits to be written at the next start of the program on another "
                "machine:"),
            out.elsewhere);
    // A message is added only when some group has files to name.
    if (!parts.isEmpty())
        result.addMessage(parts.join(QStringLiteral("\r\n\r\n")), BoxCodes::Exclamation);
    return result;
}

} // namespace PendingBankFiles
