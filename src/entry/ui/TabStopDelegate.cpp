/*
 * Paints a list item in two passes. First the style draws the background, the selection and the
 * focus with the text removed. Then the text is drawn over that with tab stops at the fixed
 * distance given to the constructor, with no wrapping and a 3-pixel margin each side.
 */
#include "entry/ui/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

TabStopDelegate::TabStopDelegate(qreal tabStopPixels, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_tabStop(tabStopPixels)
{
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // Cleared so that the style's own text drawing does not overlap the tabbed text drawn below.
    item.text.clear();
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setTabStopDistance(m_tabStop);
    layout.setWrapMode(QTextOption::NoWrap);
    painter->save();
    painter->setFont(item.font);
    // Selected rows use the highlighted text colour so the text stays readable on the selection
    // background.
    painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(item.rect).adjusted(3, 0, -3, 0), text, layout);
    painter->restore();
}
