/*
 * Exports transaction lines to a CSV file. Entries ties each selectable field number to a
 * two-language caption and a recordset column name. LinesSql and OpenLines build a forward-only
 * recordset of the lines for a period, optionally for one account. Write turns the chosen fields
 * of every row into Windows-1252 bytes, buffers about a megabyte at a time, and counts the values
 * that lost characters. Text fields are always quoted; other values are quoted only when they
 * contain a comma, quote or line break.
 */
#include "reports/export/CsvExport.h"

#include "foundation/Globals.h"
#include "platform/core/WholeFile.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/format/Windows1252.h"

#include <QHash>
#include <array>

namespace {

struct Entry
{
    const char* caption;
    const char* field;
};

// The position in this table is the field number used by Caption, FieldName and Write's field
// list. The second text is the column name that Write looks up with Recordset::FieldIndex.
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

// Doubles every quote inside the text and wraps the whole in quotes: a"b becomes "a""b".
QString quoted(QString text)
{
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString CsvExport::Caption(int i)
{
    // at() throws std::out_of_range for an index outside the table rather than reading past it.
    return QString::fromUtf8(Entries.at(std::size_t(i)).caption);
}

QString CsvExport::FieldName(int i)
{
    return QString::fromLatin1(Entries.at(std::size_t(i)).field);
}

QString CsvExport::LinesSql(bool oneAccount)
{
    // The RIGHT JOIN keeps transactions without a matching member, leaving their member columns
    // null. The parameters are from, to and, when oneAccount is set, the account number.
    return QStringLiteral("SELECT TLines.AccNo, Accounts.AccType, Accounts.AccName, Transactions.TDate, Transactions.TType, "
                                 "Transactions.DocNo, Transactions.TDetail, Transactions.Status, Transactions.Notes, ")
                  + QStringLiteral(" Transactions.LidNr, Transactions.Wyk, Members.Naam, TLines.Amount, Members.Van, "
                                   "Members.Voorletters, Members.NoemNaam, Members.Titel, Members.GebDat, Members.Straatadres, ")
                  + QStringLiteral(" members.Posadres")
                  + QStringLiteral(" FROM ((Members RIGHT JOIN Transactions ON Members.MemberNo = Transactions.LidNr) INNER JOIN "
                                   "(Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) ON Transactions.TNo = TLines.TNo)")
                  + QStringLiteral(" WHERE (TDate BETWEEN ? AND ?)")
                  + (oneAccount ? QStringLiteral(" AND (Tlines.AccNo = ?)") : QString())
                  + QStringLiteral(" ORDER BY TLines.TNo, TLines.TSeq");
}

std::shared_ptr<Recordset> CsvExport::OpenLines(const QDate& from, const QDate& to, bool oneAccount, const QString& accNo)
{
    // The values follow the placeholders in order, with the account last.
    QVariantList values{from, to};
    if (oneAccount)
        values << accNo;
    return MainDatabase->OpenRecordset(LinesSql(oneAccount), values, dbOpenForwardOnly);
}

namespace {

bool isAddress(const QString& fieldName)
{
    // Matched without regard to case; for these columns Write drops carriage returns.
    return fieldName.compare(QLatin1String("Posadres"), Qt::CaseInsensitive) == 0
           || fieldName.compare(QLatin1String("StraatAdres"), Qt::CaseInsensitive) == 0;
}

// A value of any type but text, bare unless it would split its field or line.
QString plainText(const QVariant& value)
{
    // A null value of any type writes nothing between its commas.
    if (value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toString();
    QString text;
    // Dates and date-times are written in the short date form, without a time.
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
        text = vb::Format(value.toDate(), QStringLiteral("Short Date"));
    else
        text = value.toString();
    // For example, 1,5 becomes "1,5".
    for (QChar c : text)
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return quoted(text);
    return text;
}

// Windows-1252 bytes of a text, the code page the file is read in. A character outside it, and
// the null character that text tools take for the end of the file, becomes one "?"; true when
// that happened. Other control characters (line breaks in an address, tabs) are written as they
// are. Composed first, so an "e" followed by a combining accent is written as the one accented
// letter the page holds.
bool appendWindows1252(QByteArray& out, QStringView text, bool doubleQuotes, bool dropCr)
{
    QString composed;
    for (const QChar c : text) {
        // Composition runs only when some character is at or above 0x100, where combining accents
        // lie; text wholly below that is used as given.
        if (c.unicode() >= 0x100) {
            composed = text.toString().normalized(QString::NormalizationForm_C);
            text = composed;
            break;
        }
    }
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Quotes are doubled here only for quoted text fields, because plainText has already
        // quoted and doubled other values.
        if (u == u'"' && doubleQuotes) {
            out += "\"\"";
        } else if (u == u'\r' && dropCr) {
            continue;
        } else if (u < 0x80) {
            if (u == 0) {
                out += '?';
                changed = true;
            } else {
                out += char(u);
            }
        } else {
            char32_t point = u;
            // A character beyond the first 65,536 is two halves; it is still one "?".
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                point = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            // ByteOf returning 0 marks a code point that the code page lacks.
            const unsigned char byte = Windows1252::ByteOf(point);
            if (byte == 0) {
                out += '?';
                changed = true;
            } else {
                out += char(byte);
            }
        }
    }
    // A value counts as changed once, however many of its characters were replaced.
    return changed;
}

} // namespace

bool CsvExport::Write(const QString& path, const QList<int>& fields, Recordset& lines, QString& error, int& changedValues)
{
    changedValues = 0;
    WholeFile file(path);
    if (!file.open()) {
        error = file.errorString();
        return false;
    }
    // One entry per chosen field: its recordset column, whether that column is text (always quoted
    // and converted) and whether it is an address (carriage returns dropped).
    struct Column
    {
        int index;
        bool text;
        bool address;
    };
    std::vector<Column> columns;
    QString header;
    for (int f : fields) {
        const int index = lines.FieldIndex(FieldName(f));
        columns.push_back({index, lines.fieldType(index) == dbText, isAddress(FieldName(f))});
        // The header row uses the column names, not the captions, and like every data row it ends
        // with a comma after its last field.
        header += u'"' + FieldName(f) + QStringLiteral("\",");
    }
    const QByteArray eol = QByteArrayLiteral("\r\n");
    constexpr qsizetype Chunk = 1 << 20;
    QByteArray out;
    // The extra 64 KiB lets the row that crosses the megabyte mark fit before the flush.
    out.reserve(Chunk + 64 * 1024);
    // toLatin1 writes any character of a name outside Latin-1 as '?'.
    out += header.toLatin1() + eol;
    // Dates repeat from line to line: each is formatted once.
    QHash<qint64, QByteArray> dates;
    bool written = true;
    // After a failed write the loop stops at the next row test, and the failure is reported after
    // the loop.
    for (; written && !lines.Eof(); lines.MoveNext()) {
        for (const Column& c : columns) {
            const QVariant value = lines.fieldValue(c.index);
            const int type = value.metaType().id();
            if (c.text) {
                // Written straight into the buffer: the most common field, and the costliest
                // to build as a string first.
                out += '"';
                // A null text value is written as "", an empty quoted field.
                if (!value.isNull() && appendWindows1252(out, value.toString(), true, c.address))
                    ++changedValues;
                out += '"';
            } else if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
                const qint64 day = value.toDate().toJulianDay();
                auto it = dates.find(day);
                if (it == dates.end())
                    it = dates.insert(day, plainText(value).toLatin1());
                out += *it;
            } else if (appendWindows1252(out, plainText(value), false, false)) {
                ++changedValues;
            }
            out += ',';
        }
        out += eol;
        // Flushing once the buffer reaches a megabyte keeps memory bounded for long exports;
        // whatever remains is written after the loop.
        if (out.size() >= Chunk) {
            written = file.write(out);
            out.resize(0);
        }
    }
    // The remaining bytes are written, and commit is called, only when every earlier chunk
    // succeeded. Any failure returns false with the file's error text.
    if (!written || !file.write(out) || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
