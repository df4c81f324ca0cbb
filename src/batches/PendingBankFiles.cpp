#include "batches/PendingBankFiles.h"

#include "batches/BankRecord.h"
#include "foundation/Globals.h"
#include "platform/core/WholeFile.h"
#include "platform/db/Dao.h"

#include <QDir>
#include <QSysInfo>

namespace {

QString machine()
{
    return QSysInfo::machineHostName();
}

// Only whole bank lines are written from the database to a path it names.
bool wholeLines(const QByteArray& document)
{
    const qsizetype size = BankRecord::Length + 2;
    if (document.size() % size != 0)
        return false;
    for (qsizetype at = 0; at < document.size(); at += size)
        if (document.at(at + size - 2) != '\r' || document.at(at + size - 1) != '\n')
            return false;
    return true;
}

} // namespace

namespace PendingBankFiles {

qlonglong Record(const QString& fileName, const QByteArray& document)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO PendingBankFiles (FileName, Machine, Document) VALUES (?, ?, ?)"),
                          {fileName, machine(), document}, dbFailOnError);
    // Writers take turns on the file, so the highest number inside this transaction is ours.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT Max(ID) FROM PendingBankFiles"), dbOpenSnapshot);
    const qlonglong id = rs->Fields(0).asLong();
    rs->Close();
    return id;
}

void Drop(qlonglong id)
{
    try {
        MainDatabase->Execute(QStringLiteral("DELETE FROM PendingBankFiles WHERE ID = ?"), {id}, dbFailOnError);
    } catch (const DaoError&) {
    }
}

Outcome PutInPlace()
{
    Outcome out;
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT ID, FileName, Document FROM PendingBankFiles WHERE Machine = ? ORDER BY ID"), {machine()},
        dbOpenSnapshot);
    struct Copy
    {
        qlonglong id;
        QString fileName;
        QByteArray document;
    };
    std::vector<Copy> copies;
    for (; !rs->Eof(); rs->MoveNext())
        copies.push_back({rs->Fields(0).asLong(), rs->Fields(1).asString(), rs->Fields(2).Value().toByteArray()});
    rs->Close();
    for (const Copy& copy : copies) {
        const QString shown = QDir::toNativeSeparators(copy.fileName);
        if (!QDir::isAbsolutePath(copy.fileName) || !wholeLines(copy.document)) {
            out.waiting << shown + QStringLiteral(": ") + txt("nie 'n bankleer nie|not a bank file");
            continue;
        }
        QString reason;
        if (WholeFile::Write(copy.fileName, copy.document, reason)) {
            Drop(copy.id);
            out.placed << shown;
        } else {
            out.waiting << shown + QStringLiteral(": ") + reason;
        }
    }
    return out;
}

QString AtStartUp()
{
    Outcome out;
    try {
        out = PutInPlace();
    } catch (const DaoError& e) {
        return e.description;
    }
    QStringList parts;
    if (!out.placed.isEmpty())
        parts << txt("Die bankleer van 'n debietorder lopie wat gepos is voordat die program gestop het, is nou geskryf:|"
                     "The bank file of a debit-order run that was posted before the program stopped has now been written:")
                     + QStringLiteral("\r\n") + out.placed.join(QStringLiteral("\r\n"));
    if (!out.waiting.isEmpty())
        parts << txt("Kan nie die bankleer skryf nie; dit word by die volgende begin weer probeer:|"
                     "Cannot write the bank file; it is tried again at the next start:")
                     + QStringLiteral("\r\n") + out.waiting.join(QStringLiteral("\r\n"));
    return parts.join(QStringLiteral("\r\n\r\n"));
}

} // namespace PendingBankFiles
