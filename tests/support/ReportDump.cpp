/*
 * Turns a ReportDocument into text in two ways and checks one of them against a stored file. full
 * writes every font, picture and item with its numbers. readable passes each page's items to Line,
 * which puts a table row's cells on one line and names fonts only where they change.
 * ExpectGoldenDocument compares the readable dump with the golden file, writes the new dump beside
 * the build or over the golden file, and reports the differing lines through lineDiff.
 */
#include "ReportDump.h"

#include "LineDiff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// A kind outside the four gives "?", so an unknown kind still shows in the dump.
const char* kindName(unsigned char kind)
{
    switch (kind) {
    case ReportItem::Text: return "text";
    case ReportItem::Cell: return "cell";
    case ReportItem::Line: return "line";
    case ReportItem::Picture: return "picture";
    }
    return "?";
}

// Every role other than the two page roles counts as body.
const char* roleName(unsigned char role)
{
    switch (role) {
    case ReportItem::PageHeader: return "header";
    case ReportItem::PageFooter: return "footer";
    default: return "body";
    }
}

QString escaped(QString text)
{
    // Backslashes are doubled before newlines and returns are replaced, so the backslash of each
    // added escape is not doubled again.
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
}

QString fontText(const ReportDocument& doc, int index)
{
    // An index the document has no font for is written as font#index instead of being read out of
    // range, e.g. -1 gives font#-1.
    if (index < 0 || index >= int(doc.fonts.size()))
        return QStringLiteral("font#%1").arg(index);
    const ReportFont& f = doc.font(index);
    // For example a font named N, size 10, bold gives "N 10 bold"; a font that is not bold has no
    // third word.
    return QStringLiteral("%1 %2%3").arg(f.name).arg(f.size).arg(f.bold ? QStringLiteral(" bold") : QString());
}

// Builds the readable dump a line at a time: the cells of one table row share a line, and a
// font is named only where it differs from the one before on the page.
class Line
{
public:
    Line(const ReportDocument& doc, QTextStream& out) : m_doc(doc), m_out(out) {}
    // The destructor ends an open row line, so a page's last row gets its newline when the Line
    // goes out of scope.
    ~Line() { end(); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    void add(const ReportItem& item)
    {
        // A cell continues the open line only when its table, row and role match the row that
        // started it; any other item ends that line first.
        if (item.kind == ReportItem::Cell && m_open && item.table == m_table && item.row == m_row
            && item.role == m_role) {
            m_out << " |";
            // Each further cell compares its header mark with the one stored when the row began.
            cell(item, item.headerRow != m_headerRow);
            return;
        }
        end();
        // m_table outlives text, line and picture items, so only a cell of a table other than the
        // last one seen writes the separator; the page's first table writes none, as m_table
        // starts at -1.
        if (item.kind == ReportItem::Cell && item.table != m_table && m_table != -1)
            m_out << "-- table\n";
        if (item.role != ReportItem::Body)
            m_out << roleName(item.role) << " ";
        // Lines and pictures write only their kind, and a text writes its run and ends its line;
        // any other kind, a cell among them, goes on to open a row line.
        switch (item.kind) {
        case ReportItem::Line: m_out << "line\n"; return;
        case ReportItem::Picture: m_out << "picture\n"; return;
        case ReportItem::Text: m_out << "text"; text(item); m_out << "\n"; return;
        }
        // The row's table, row, role and header mark are kept so the next cells can be matched
        // against them.
        m_open = true;
        m_table = item.table;
        m_row = item.row;
        m_role = item.role;
        m_headerRow = item.headerRow;
        m_out << (item.headerRow ? "row H:" : "row:");
        cell(item, false);
    }

private:
    void end()
    {
        if (m_open)
            m_out << "\n";
        m_open = false;
    }

    // A cell whose column-header mark differs from its row's says so before its text.
    void cell(const ReportItem& item, bool ownHeaderMark)
    {
        if (ownHeaderMark)
            m_out << (item.headerRow ? " {H}" : " {not H}");
        text(item);
    }

    void text(const ReportItem& item)
    {
        // m_font lasts for the page, so a font is named the first time it is used and again only
        // after another font came between; items in fonts 0, 0, 1, 0 name it on the first, third
        // and fourth.
        if (item.font != m_font) {
            m_font = item.font;
            m_out << " [" << fontText(m_doc, item.font) << "]";
        }
        // Pipes are escaped after the backslashes, so a '|' in a text cannot be read as the " |"
        // between cells.
        QString t = escaped(item.text).replace(u'|', QStringLiteral("\\|"));
        // A leading '[' or '{' is escaped so the text cannot be read as a font name or a header
        // mark.
        if (t.startsWith(u'[') || t.startsWith(u'{'))
            t.prepend(u'\\');
        m_out << " " << t;
    }

    const ReportDocument& m_doc;
    QTextStream& m_out;
    int m_font = -1;
    bool m_open = false;
    int m_table = -1;
    int m_row = -1;
    unsigned char m_role = ReportItem::Body;
    bool m_headerRow = false;
};

// Fixed notation with two decimals, e.g. 1440 gives "1440.00".
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString readFile(const QString& path, bool& found)
{
    QFile file(path);
    // found separates a missing or unreadable file from an empty one; both give an empty text.
    found = file.open(QIODevice::ReadOnly);
    return found ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString& path, const QString& text)
{
    // The folder is made first, as the folder for the dump may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An ASSERT here returns from writeFile only; the caller still adds its own failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    const QByteArray bytes = text.toUtf8();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

} // namespace

namespace ReportDump {

QString full(const ReportDocument& doc)
{
    QString out;
    QTextStream s(&out);
    s << "fonts " << doc.fonts.size() << " pictures " << doc.pictures.size() << "\n";
    // Fonts and pictures are listed by index, the numbers that the f fields of items refer to.
    for (std::size_t f = 0; f < doc.fonts.size(); ++f)
        s << "font " << f << ": " << fontText(doc, int(f)) << "\n";
    for (std::size_t p = 0; p < doc.pictures.size(); ++p)
        s << "picture " << p << ": " << doc.pictures[p].width() << "x" << doc.pictures[p].height() << "\n";
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.pages[std::size_t(p)];
        s << "page " << (p + 1) << " " << number(page.width) << "x" << number(page.height) << "\n";
        for (const ReportItem& item : page.items) {
            // Alignment and edges are written as int so they print as numbers; the rectangle is
            // given as left, top, width and height.
            s << kindName(item.kind) << " " << roleName(item.role) << " a" << int(item.align) << " e" << int(item.edges)
              << (item.headerRow ? " H" : "") << " f" << item.font << " t" << item.table << " r" << item.row << " ["
              << number(item.rect.left()) << "," << number(item.rect.top()) << "," << number(item.rect.width()) << ","
              << number(item.rect.height()) << "] " << escaped(item.text) << "\n";
        }
    }
    return out;
}

QString readable(const ReportDocument& doc)
{
    QString out;
    QTextStream s(&out);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.pages[std::size_t(p)];
        // Each page gets a new Line, so font naming and table separators start over on every page.
        s << "== page " << (p + 1) << (page.landscape() ? " landscape" : " portrait") << "\n";
        Line line(doc, s);
        for (const ReportItem& item : page.items)
            line.add(item);
    }
    return out;
}

} // namespace ReportDump

void ExpectGoldenDocument(const ReportDocument& doc, const QString& name)
{
    // The two folder macros are string literals joined to "/"; a name of totals gives totals.txt
    // and totals.actual.txt.
    const QString expectedPath = QStringLiteral(VP_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    const QString actualPath = QStringLiteral(VP_GOLDEN_ACTUAL_DIR "/") + name + QStringLiteral(".actual.txt");
    const QString actual = ReportDump::readable(doc);
    bool found = false;
    const QString expected = readFile(expectedPath, found);
    // A match removes any .actual.txt left by an earlier failing run, so only dumps that failed
    // stay for review.
    if (found && expected == actual) {
        QFile::remove(actualPath);
        return;
    }
    // Only the exact value 1 turns on writing; the golden file itself is then written and no
    // .actual.txt is made.
    const bool write = qEnvironmentVariable("VP_GOLDEN_WRITE") == QLatin1String("1");
    writeFile(write ? expectedPath : actualPath, actual);
    // The diff splits both texts on '\n' and uses page headings as sections, so each change shows
    // under the page it falls on.
    if (!found)
        ADD_FAILURE() << "No expected file " << expectedPath.toStdString()
                      << (write ? " (written now; review it and run again)" : "; this run's dump: " + actualPath.toStdString());
    else
        ADD_FAILURE() << "The document differs from " << expectedPath.toStdString()
                      << (write ? " (rewritten now; review the change and run again)"
                                : "; this run's dump: " + actualPath.toStdString())
                      << "\n"
                      << lineDiff(expected.split(u'\n'), actual.split(u'\n'), QStringLiteral("== page")).toStdString();
}
