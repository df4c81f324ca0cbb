#pragma once

#include "foundation/Outcome.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

class Dialogue;

// The copies of debit-order bank files whose run has committed but whose file is not in its
// place yet. A run keeps its file's copy in table PendingBankFiles in its own commit, with the
// run's date and what stood under the file's name when the run chose it (Standing::Recorded);
// it marks the copy just before the file is written (PlacedAs) and drops it once the file
// stands. When the program stops in between, or the file cannot be written then, the copy is
// written at the next start on the same machine (the name is a path of that machine). So a
// bank file on disk never holds a debit order the books do not, and one whose run committed is
// never lost.
//
// A copy never goes over a file that is not the one its run replaced: a later run's file under
// the same name stays, and the copy is written beside it under a free name (Target). A copy
// marked as being written whose file is not found holding its bytes may have been written and
// sent to the bank already: it is written again only when the user says so.
namespace PendingBankFiles {

// What stands under a file's name: nothing, a file with these bytes, or something that cannot
// be read as a file (a folder, a file without leave to read).
struct Standing
{
    enum class Kind { Absent, File, Unreadable };
    Kind kind = Kind::Absent;
    QByteArray digest; // SHA-256 of a file's bytes
    QString reason;    // why it cannot be read

    // As kept with a copy: "none" for no file, "sha256:" and the digest in hex for a file;
    // empty (not known) for one that cannot be read.
    QString Recorded() const;
    // Whether this is what Recorded kept; never for an empty (unknown) record.
    bool Is(const QString& recorded) const;
    bool Holds(const QByteArray& bytes) const;
};
Standing At(const QString& fileName);

// Where a file that replaces `replaced` (as Standing::Recorded) goes now: under its own name
// while what stands there is still what it replaced, or nothing; else beside it under the
// first free name "name (2).ext", "name (3).ext"... Empty, with the reason, when the name holds
// something that cannot be read.
struct Target
{
    QString fileName;
    bool beside = false;
    QString error;
};
Target TargetFor(const QString& fileName, const QString& replaced);

// Inside the run's transaction: keeps the copy and returns its number. Engine errors go to the
// caller.
qlonglong Record(const QString& fileName, const QByteArray& document, const QDate& runDate, const QString& replaced);
// Just before the copy's file is written under target: False, with the reason, when the mark
// cannot be stored (the file is then not written; the copy waits for the next start).
bool MarkPlacing(qlonglong id, const QString& target, QString& error);
// After a write that failed: the copy was not placed.
void UnmarkPlacing(qlonglong id);
// Once the file is in place. A copy that cannot be dropped is found at the next start, its
// bytes in place, and goes then without being written again.
void Drop(qlonglong id);

struct Placings
{
    QStringList placed;    // the files now in place under their own names
    QStringList beside;    // "copy's name -> name written", beside a later file
    // Likewise, beside the file of an earlier copy of the same name written in this start.
    QStringList besideEarlier;
    QStringList waiting;   // "file: reason" of those that could not be written, kept
    QStringList letGo;     // the files the user let go
    QStringList kept;      // the files the user chose to be asked about again
    QStringList elsewhere; // "machine: file" of copies another machine's start writes
};
// Writes every copy this machine left, in the order of the runs, asking through dialogue (no
// transaction is open then) where the program cannot tell whether a copy was written already,
// and whether to let go each copy that cannot be written. Names the copies of other machines.
// Engine errors go to the caller.
Placings PutInPlace(Dialogue& dialogue);

// At the start of the program: PutInPlace through dialogue, and what to tell afterwards (one
// message, or none when nothing was waiting).
::Outcome AtStartUp(Dialogue& dialogue);

} // namespace PendingBankFiles
