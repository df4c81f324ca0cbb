/*
 * Turns a column format such as "^1500|<4500|>2000" into one column per "|" part, each with an
 * alignment, a heavy-left flag and a width, and sums the widths.
 */
#include "platform/report/TableFormat.h"

#include "platform/report/ReportItem.h"

#include <QStringList>

TableFormat TableFormat::parse(const QString& format)
{
    TableFormat out;
    QString text = format.trimmed();
    // Closing semicolons are dropped, so "…|>2000;" gives no empty last column.
    while (text.endsWith(u';'))
        text.chop(1);
    if (text.isEmpty())
        return out;
    const QStringList specs = text.split(u'|');
    out.m_columns.reserve(std::size_t(specs.size()));
    for (const QString& raw : specs) {
        Column c;
        QString s = raw.trimmed();
        // Marks in front of the width, in any order: "+", an alignment, "!".
        qsizetype i = 0;
        // Marks are read up to the first other character; "+" and blanks are skipped, and the last
        // alignment mark wins.
        for (; i < s.size(); ++i) {
            const QChar ch = s.at(i);
            if (ch == u'<')
                c.align = ReportItem::AlignLeft;
            else if (ch == u'^')
                c.align = ReportItem::AlignCenter;
            else if (ch == u'>')
                c.align = ReportItem::AlignRight;
            else if (ch == u'!')
                c.heavy = true;
            else if (ch != u'+' && !ch.isSpace())
                break;
        }
        bool ok = false;
        const double w = s.mid(i).trimmed().toDouble(&ok);
        // A width that does not parse or is not positive counts as 0, but the column is kept so
        // later cells keep their places.
        c.width = ok && w > 0 ? w : 0;
        out.m_columns.push_back(c);
    }
    return out;
}

double TableFormat::width() const
{
    double w = 0;
    for (const Column& c : m_columns)
        w += c.width;
    return w;
}
