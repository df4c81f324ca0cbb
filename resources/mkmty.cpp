// Builds the template database from its script: mkmty <script> <output> <initial ADMIN password>.
// The file is built beside the output under a temporary name and moved into place only when
// every statement succeeded, so a failed build never leaves a half-written template behind.
#include "foundation/PasswordHash.h"
#include "platform/db/Dao.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace {

// Statements of the script: ";" at the end of a line ends one; "--" lines are comments.
QStringList statementsOf(const QString& script)
{
    QStringList out;
    QString current;
    for (const QString& rawLine : script.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + rawLine.trimmed();
        if (line.endsWith(u';')) {
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current;
    return out;
}

void run(Database& db, const QString& statement, const QString& adminHash)
{
    // A stored query: "CREATE VIEW name AS SELECT ...".
    static const QRegularExpression view(QStringLiteral("^CREATE\\s+VIEW\\s+(\\w+)\\s+AS\\s+(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = view.match(statement);
    if (m.hasMatch()) {
        db.CreateQueryDef(m.captured(1), m.captured(2));
        return;
    }
    if (statement.contains(QLatin1String(":AdminPasswordHash"))) {
        QString sql = statement;
        sql.replace(QLatin1String(":AdminPasswordHash"), QStringLiteral("?"));
        db.Execute(sql, {adminHash}, dbFailOnError);
        return;
    }
    db.Execute(statement, dbFailOnError);
}

// The journal the engine keeps beside a file it wrote; nothing is left in it once the file is
// closed, and it must not travel with the template.
QString journalOf(const QString& file)
{
    return file + QStringLiteral("-journal");
}

int fail(const QString& message, const QString& partFile)
{
    QFile::remove(partFile);
    QFile::remove(journalOf(partFile));
    std::fprintf(stderr, "mkmty: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: mkmty <script.sql> <output.mty> <initial ADMIN password>\n");
        return 2;
    }
    const QString scriptPath = args[1];
    const QString output = QFileInfo(args[2]).absoluteFilePath();
    const QString part = output + QStringLiteral(".part");

    QFile scriptFile(scriptPath);
    if (!scriptFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + scriptPath, part);
    const QStringList statements = statementsOf(QString::fromUtf8(scriptFile.readAll()));

    QFile::remove(part);
    try {
        // The password is kept only as the hash of its capitals, as the login compares it.
        const QString adminHash = PasswordHash::hash(args[3].toUpper());
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("mkmty"), QStringLiteral("admin"), QString());
        auto db = ws->CreateDatabase(part);
        for (const QString& statement : statements) {
            try {
                run(*db, statement, adminHash);
            } catch (const DaoError& e) {
                db->Close();
                ws->Close();
                return fail(QStringLiteral("error %1 (%2) in:\n%3").arg(e.number).arg(e.description, statement), part);
            }
        }
        db->Close();
        ws->Close();
    } catch (const DaoError& e) {
        return fail(QStringLiteral("error %1: %2").arg(e.number).arg(e.description), part);
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()), part);
    }
    QFile::remove(journalOf(part));
    QFile::remove(output);
    if (!QFile::rename(part, output))
        return fail(QStringLiteral("cannot move the template into place: ") + output, part);
    return 0;
}
