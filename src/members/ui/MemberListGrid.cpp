#include "members/ui/MemberListGrid.h"

#include "foundation/login/ImageList.h"
#include "foundation/login/RowColors.h"
#include "foundation/modCommon.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QToolBar>

namespace MemberListGrid {

QString BuildFilter(const DataGrid& grid, const QStringList& fields)
{
    QString condition;
    for (int i = 0; i < fields.size() && i < grid.Columns(); ++i) {
        const QString text = grid.FilterText(i);
        if (text.trimmed().isEmpty())
            continue;
        if (!condition.isEmpty())
            condition += QStringLiteral(" AND ");
        condition += fields.at(i) + QStringLiteral(" LIKE ") + modCommon::QuoteSql(text + QStringLiteral("*")).trimmed();
    }
    return condition;
}

void Present(DataGrid& grid)
{
    grid.setFilterBar(true);
    grid.setRowColors(RowColorA, RowColorB);
    grid.setHighlightCurrentRow(true, Qt::black, QColor(255, 255, 0));
}

QToolBar* NewToolbar(QWidget* parent, const QList<QPair<QString, QString>>& buttons)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(24, 24));
    for (const auto& b : buttons) {
        QAction* a = bar->addAction(b.second);
        a->setObjectName(b.first);
        a->setToolTip(b.second);
    }
    return bar;
}

void SetPicture(QWidget* form, const QString& key, const QString& picture)
{
    if (auto* a = form->findChild<QAction*>(key))
        a->setIcon(ilSmallIcons().Icon(picture));
}

void PlaceBelowToolbar(const QWidget& form, QToolBar& toolbar, QWidget& grid)
{
    const int top = toolbar.sizeHint().height();
    toolbar.setGeometry(0, 0, form.width(), top);
    grid.setGeometry(0, top, form.width(), qMax(0, form.height() - top));
}

} // namespace MemberListGrid
