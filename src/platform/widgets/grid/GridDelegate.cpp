/*
 * Draws each grid cell with colours decided in layers and keeps the line editor beside the cell
 * button. paint starts from the grid's row colour and the palette's text colour and lets the
 * program's cell hook change both. The current-row highlight, or in a multi-selection the
 * selection colours, then override them. buttonRect gives painting, editor placement and the
 * grid's mouse handling one shared place for the button.
 */
#include "platform/widgets/grid/GridDelegate.h"

#include "platform/widgets/grid/GridBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

GridDelegate::GridDelegate(GridBase* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

QRect GridDelegate::buttonRect(const QRect& cell)
{
    // The button is 18 pixels wide but never more than half the cell, so a 30-pixel cell gets a
    // 15-pixel button at its right edge.
    const int w = qMin(18, cell.width() / 2);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);

    GridBase::CellStyle style;
    style.back = m_grid->rowColor(index.row());
    style.fore = opt.palette.color(QPalette::Text);
    if (m_grid->cellStyleHook())
        m_grid->cellStyleHook()(index.row(), index.column(), style);
    const bool current = index.row() == m_grid->currentIndex().row();
    if (current && m_grid->highlightCurrentRow()) {
        style.back = m_grid->highlightBack();
        style.fore = m_grid->highlightFore();
    } else if ((opt.state & QStyle::State_Selected) && m_grid->multiSelect()) {
        style.back = opt.palette.color(QPalette::Highlight);
        style.fore = opt.palette.color(QPalette::HighlightedText);
    }
    // The style's own selection and focus drawing is switched off, so only the colours chosen
    // above reach the cell.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.backgroundBrush = style.back;
    opt.palette.setColor(QPalette::Text, style.fore);

    const bool button = current && m_grid->hasButton(index.column());
    if (button)
        opt.rect.setRight(buttonRect(option.rect).left() - 1);
    QStyle* s = opt.widget ? opt.widget->style() : QApplication::style();
    painter->fillRect(option.rect, style.back);
    s->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    if (current && m_grid->currentIndex().column() == index.column() && m_grid->hasFocus()) {
        // The current cell carries a frame, so the keyboard's place shows on a highlighted row.
        painter->save();
        painter->setPen(QPen(style.fore, 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    if (button) {
        QStyleOptionButton b;
        b.rect = buttonRect(option.rect);
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        b.palette = opt.palette;
        s->drawControl(QStyle::CE_PushButton, &b, painter, opt.widget);
    }
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    e->setObjectName(QStringLiteral("cellEditor"));
    // The editor takes the column's alignment from the model, so typed text sits where the shown
    // text did.
    const QVariant align = index.data(Qt::TextAlignmentRole);
    if (align.isValid())
        e->setAlignment(Qt::Alignment(align.toInt()));
    return e;
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QRect r = option.rect;
    if (m_grid->hasButton(index.column()))
        r.setRight(buttonRect(option.rect).left() - 1);
    editor->setGeometry(r);
}
