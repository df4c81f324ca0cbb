/*
 * Draws a row of header-like sections under a grid, each showing a text stored by column index and
 * aligned like the model's header for that column. A column with no stored text shows empty.
 */
#include "platform/widgets/grid/GridFooter.h"

#include <QPainter>
#include <QStyleOptionHeader>

GridFooter::GridFooter(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSectionsMovable(false);
    setObjectName(QStringLiteral("footer"));
}

void GridFooter::setText(int column, const QString& text)
{
    m_texts.insert(column, text);
    viewport()->update();
}

void GridFooter::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.text = m_texts.value(logicalIndex);
    const QVariant align = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
    opt.textAlignment = align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    // Only the horizontal part of the column's alignment is kept; the text is always centred
    // vertically.
    opt.textAlignment = (opt.textAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
}
