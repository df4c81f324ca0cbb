/*
 * Implements the error end and its log, the SQL literal builders and the file-title helper of
 * modCommon. FatalError rolls back, shows the message, logs and ends the program, in that order.
 * Each step is guarded, so a throw in one does not skip the rest. QuoteSql and both QuoteSqlDate
 * overloads share withComma for the trailing blank and the optional comma, which rests on isTrue.
 */
#include "foundation/modCommon.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/Outcome.h"
#include "foundation/Dialogue.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"
#include "platform/db/Workspace.h"

#include <QDir>
#include <QFile>

namespace {

bool isTrue(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // True is stored as the number -1 (a Yes/No column); 1 and other numbers are not True.
    bool isNumber = false;
    const double n = v.toDouble(&isNumber);
    // The string check keeps a text such as "-1" from counting as True, even though it converts to
    // the number -1.
    return isNumber && v.typeId() != QMetaType::QString && n == -1.0;
}

QString withComma(QString literal, const QVariant& addComma)
{
    literal += u' ';
    if (isTrue(addComma))
        literal += QStringLiteral(", ");
    return literal;
}

} // namespace

namespace modCommon {

void FatalError(const QString& ProcName, int ErrNumber, const QString& ErrDescription)
{
    // Nothing may stop the log and the end: each step swallows its own failure. The work met the
    // error inside is not kept, and the box must not hold the file from other programs.
    try {
        // Loops until TransactionLevel reaches 0, so nested transactions are all undone; a null
        // MainWorkspace skips the rollback.
        while (MainWorkspace && MainWorkspace->TransactionLevel() > 0)
            MainWorkspace->Rollback();
    } catch (...) {
    }
    try {
        Dialogue::current().Show(EngineError::Note(ErrNumber, ErrDescription, {.form = EngineError::Form::Numbered}));
    } catch (...) {
    }
    // LogError catches its own failures, so endProgram(1) is still reached when the log cannot be
    // written.
    LogError(ProcName, ErrNumber, ErrDescription);
    ProgramServices::endProgram(1);
}

void LogError(const QString& ProcName, int ErrNumber, const QString& ErrDescription)
{
    try {
        QFile log(QDir(ProgramServices::programFolder()).filePath(QStringLiteral("Varnhol.log")));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QString line1 = ProgramServices::now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                  + QStringLiteral(" - Error ") + QString::number(ErrNumber) + QStringLiteral(" in ")
                                  + ProcName.toUpper();
            // Twenty-two blanks are the 19-character timestamp plus " - ", so the description
            // lines up under "Error" on the first line.
            const QString line2 = QString(22, u' ') + ErrDescription;
            log.write((line1 + QStringLiteral("\r\n") + line2 + QStringLiteral("\r\n")).toUtf8());
        }
    } catch (...) {
    }
}

void FatalError(const QString& ProcName, const DaoError& error)
{
    FatalError(ProcName, error.number, error.description);
}

QString InvalidAmount(const QString& typed)
{
    return u'\'' + typed + txt("' is 'n ongeldige bedrag|' is an invalid amount");
}

QString QuoteSql(const QString& Text, const QVariant& AddComma)
{
    QString doubled = Text;
    // For example, O'Brien becomes 'O''Brien' followed by one blank.
    doubled.replace(u'\'', QStringLiteral("''"));
    return withComma(u'\'' + doubled + u'\'', AddComma);
}

QString QuoteSqlDate(const QDate& Value, const QVariant& AddComma)
{
    // Month comes before day whatever the locale; month and day are padded to two digits and the
    // year to four.
    const QString text = QStringLiteral("#%1/%2/%3#")
                             .arg(Value.month(), 2, 10, QLatin1Char('0'))
                             .arg(Value.day(), 2, 10, QLatin1Char('0'))
                             .arg(Value.year(), 4, 10, QLatin1Char('0'));
    return withComma(text, AddComma);
}

QString QuoteSqlDate(const QDateTime& Value, const QVariant& AddComma)
{
    return QuoteSqlDate(Value.date(), AddComma);
}

QString FileTitle(const QString& Path)
{
    // For example, "C:\Books\Fin.mdb" becomes "C:\Books\Fin", the last slash is at index 8, and
    // mid(9) gives "Fin". With no slash, lastIndexOf gives -1 and the whole name is kept.
    const QString noExtension = Path.left(Path.size() - 4);
    const qsizetype slash = std::max(noExtension.lastIndexOf(u'\\'), noExtension.lastIndexOf(u'/'));
    return noExtension.mid(slash + 1);
}

} // namespace modCommon
