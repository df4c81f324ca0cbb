#pragma once

#include <QString>
#include <vector>

// A table's column format: per column an alignment ("<" left, "^" centred, ">" right), an
// optional "!" (a heavier rule on the column's left edge) and the width in twips, columns
// joined by "|". A "+" before a column and a ";" closing the format are accepted and change
// nothing: every cell wraps its text anyway.
class TableFormat
{
public:
    struct Column
    {
        unsigned char align = 0; // ReportItem::Align
        bool heavy = false;
        double width = 0;
    };

    static TableFormat parse(const QString& format);

    const std::vector<Column>& columns() const { return m_columns; }
    double width() const;

private:
    std::vector<Column> m_columns;
};
