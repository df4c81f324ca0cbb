#pragma once

#include <QStyledItemDelegate>

// Draws a list's lines with tab stops at a fixed distance, so that text after tabs stands in
// a column under its heading.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    TabStopDelegate(qreal tabStopPixels, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    qreal m_tabStop;
};
