#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The copies of debit-order bank files whose run has committed but whose file is not in its
// place yet. A run keeps its file's copy in table PendingBankFiles in its own commit and drops
// it once the file stands under its name; when the program stops in between, or the file
// cannot be put there then, the copy is written at the next start on the same machine (the
// name is a path of that machine). So a bank file on disk never holds a debit order the books
// do not, and one whose run committed is never lost.
namespace PendingBankFiles {

// Inside the run's transaction: keeps the copy and returns its number. Engine errors go to the
// caller.
qlonglong Record(const QString& fileName, const QByteArray& document);
// Once the file is in place; a copy that cannot be dropped is written again, unchanged, at the
// next start.
void Drop(qlonglong id);

struct Outcome
{
    QStringList placed;  // the files now in place
    QStringList waiting; // "file: reason" of those still waiting
};
// Writes every copy this machine left, in the order of the runs. Engine errors go to the caller.
Outcome PutInPlace();

// At the start of the program: the message to show, or an empty text when none was waiting.
QString AtStartUp();

} // namespace PendingBankFiles
