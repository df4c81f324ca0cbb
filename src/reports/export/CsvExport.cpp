#include "reports/export/CsvExport.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

#include <QSaveFile>
#include <array>

namespace {

struct Entry
{
    const char* caption;
    const char* field;
};

const std::array<Entry, CsvExport::FieldCount> Entries{{
    {"Rekening nr|Account number", "AccNo"},
    {"Rekening tipe|Account type", "AccType"},
    {"Rekening naam|Account name", "AccName"},
    {"Lidmaat nr|Member number", "Lidnr"},
    {"Lidmaat van, voorletters|Member surname, initials", "Naam"},
    {"Lidmaat van|Member surname", "Van"},
    {"Lidmaat voorletters|Member initials", "Voorletters"},
    {"Lidmaat titel|Member title", "Titel"},
    {"Lidmaat noem naam|Member first name", "NoemNaam"},
    {"Lidmaat Geboortedatum|Member Date of Birth", "GebDat"},
    {"Lidmaat straatadres|Member street address", "StraatAdres"},
    {"Lidmaat posadres|Member postal address", "Posadres"},
    {"Wyk|District", "Wyk"},
    {"Datum|Date", "TDate"},
    {"Transaksie tipe|Transaction type", "TType"},
    {"Dokument nr|Doc number", "DocNo"},
    {"Detail|Detail", "TDetail"},
    {"Status|Status", "Status"},
    {"Notas|Notes", "Notes"},
    {"Bedrag|Amount", "Amount"},
}};

QString quoted(QString text)
{
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString CsvExport::Caption(int i)
{
    return QString::fromUtf8(Entries.at(std::size_t(i)).caption);
}

QString CsvExport::FieldName(int i)
{
    return QString::fromLatin1(Entries.at(std::size_t(i)).field);
}

std::shared_ptr<Recordset> CsvExport::OpenLines(const QDate& from, const QDate& to, bool oneAccount, const QString& accNo)
{
    QString sql = QStringLiteral("SELECT TLines.AccNo, Accounts.AccType, Accounts.AccName, Transactions.TDate, Transactions.TType, "
                                 "Transactions.DocNo, Transactions.TDetail, Transactions.Status, Transactions.Notes, ")
                  + QStringLiteral(" Transactions.LidNr, Transactions.Wyk, Members.Naam, TLines.Amount, Members.Van, "
                                   "Members.Voorletters, Members.NoemNaam, Members.Titel, Members.GebDat, Members.Straatadres, ")
                  + QStringLiteral(" members.Posadres")
                  + QStringLiteral(" FROM ((Members RIGHT JOIN Transactions ON Members.MemberNo = Transactions.LidNr) INNER JOIN "
                                   "(Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) ON Transactions.TNo = TLines.TNo)")
                  + QStringLiteral(" WHERE (TDate BETWEEN ? AND ?)");
    QVariantList values{from, to};
    if (oneAccount) {
        sql += QStringLiteral(" AND (Tlines.AccNo = ?)");
        values << accNo;
    }
    sql += QStringLiteral(" ORDER BY TLines.TNo, TLines.TSeq");
    return MainDatabase->OpenRecordset(sql, values, dbOpenSnapshot);
}

QString CsvExport::Value(const QString& fieldName, int fieldType, const QVariant& value)
{
    if (fieldType == dbText) {
        QString text = value.isNull() ? QString() : value.toString();
        if (fieldName.compare(QLatin1String("Posadres"), Qt::CaseInsensitive) == 0
            || fieldName.compare(QLatin1String("StraatAdres"), Qt::CaseInsensitive) == 0)
            text.remove(u'\r');
        return quoted(text);
    }
    if (value.isNull())
        return QString();
    QString text;
    if (value.metaType() == QMetaType::fromType<Currency>())
        text = value.value<Currency>().toString();
    else if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
        text = vb::Format(value.toDate(), QStringLiteral("Short Date"));
    else
        text = value.toString();
    // A bare value that would split its field or line goes in quotes too.
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return quoted(text);
    return text;
}

bool CsvExport::Write(const QString& path, const QList<int>& fields, Recordset& lines, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray eol = QByteArrayLiteral("\r\n");
    QString header;
    for (int f : fields)
        header += u'"' + FieldName(f) + QStringLiteral("\",");
    file.write(header.toLatin1() + eol);

    std::vector<int> columns;
    std::vector<int> types;
    for (int f : fields) {
        columns.push_back(lines.FieldIndex(FieldName(f)));
        types.push_back(lines.fieldType(columns.back()));
    }
    QString line;
    for (; !lines.Eof(); lines.MoveNext()) {
        line.clear();
        for (std::size_t i = 0; i < columns.size(); ++i)
            line += Value(FieldName(fields[int(i)]), types[i], lines.fieldValue(columns[i])) + u',';
        file.write(line.toLatin1() + eol);
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
