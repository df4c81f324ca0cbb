/*
 * Writes a finished report document as line-based text. It starts with a count line, then one line
 * per font and one per picture, then a size line for each page followed by one line per item. The
 * helpers in the anonymous namespace turn an item's kind, role and font index into words, and fall
 * back to "?", "body" or "font#N" for values they don't know. All lengths are printed with two
 * decimals, and escaped keeps each item's text on its own line.
 */
#include "DocumentDump.h"

#include <QTextStream>

namespace {

const char* kindName(unsigned char kind)
{
    switch (kind) {
    case ReportItem::Text: return "text";
    case ReportItem::Cell: return "cell";
    case ReportItem::Line: return "line";
    case ReportItem::Picture: return "picture";
    }
    // A kind outside the four known ones is written as "?" instead of stopping the dump.
    return "?";
}

const char* roleName(unsigned char role)
{
    switch (role) {
    case ReportItem::PageHeader: return "header";
    case ReportItem::PageFooter: return "footer";
    // Any role other than page header or footer is written as body.
    default: return "body";
    }
}

QString fontText(const ReportDocument& doc, int index)
{
    // An index outside the font list, such as 7 when there are 5 fonts, is written as font#7
    // instead of reading past the list.
    if (index < 0 || index >= int(doc.fonts.size()))
        return QStringLiteral("font#%1").arg(index);
    const ReportFont& f = doc.font(index);
    return QStringLiteral("%1 %2%3").arg(f.name).arg(f.size).arg(f.bold ? QStringLiteral(" bold") : QString());
}

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

namespace DocumentDump {

QString escaped(QString text)
{
    // Backslashes are replaced first so the escapes added for line breaks are not doubled again: a
    // real line break becomes \n, while a literal backslash followed by n becomes \\n, and the two
    // stay distinct.
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
}

QString full(const ReportDocument& doc)
{
    QString out;
    QTextStream s(&out);
    s << "fonts " << doc.fonts.size() << " pictures " << doc.pictures.size() << "\n";
    for (std::size_t f = 0; f < doc.fonts.size(); ++f)
        s << "font " << f << ": " << fontText(doc, int(f)) << "\n";
    for (std::size_t p = 0; p < doc.pictures.size(); ++p)
        s << "picture " << p << ": " << doc.pictures[p].width() << "x" << doc.pictures[p].height() << "\n";
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.pages[std::size_t(p)];
        s << "page " << (p + 1) << " " << number(page.width) << "x" << number(page.height) << "\n";
        for (const ReportItem& item : page.items) {
            // Each field carries a one-letter prefix (a, e, f, t, r), and " H" appears only for
            // header rows, so a diff points at the field that changed.
            s << kindName(item.kind) << " " << roleName(item.role) << " a" << int(item.align) << " e" << int(item.edges)
              << (item.headerRow ? " H" : "") << " f" << item.font << " t" << item.table << " r" << item.row << " ["
              << number(item.rect.left()) << "," << number(item.rect.top()) << "," << number(item.rect.width()) << ","
              << number(item.rect.height()) << "] " << escaped(item.text) << "\n";
        }
    }
    return out;
}

} // namespace DocumentDump
