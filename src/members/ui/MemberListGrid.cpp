#include "members/ui/MemberListGrid.h"

#include "foundation/forms/ImageList.h"
#include "foundation/forms/RowColors.h"
#include "foundation/modCommon.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>

namespace MemberListGrid {

MemberGrid NewGrid(QWidget* form, bool withPromises)
{
    MemberGrid made;
    made.data = new DataControl(form);
    made.data->setObjectName(QStringLiteral("datMembers"));
    made.data->hide();

    made.grid = new DataGrid(form);
    made.grid->setObjectName(QStringLiteral("TDBGrid"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    QList<GridColumn> columns = {
        {QStringLiteral("Lidmaat nr|Member no"), QStringLiteral("MemberNo"), left, {}, {}, true, false, 90},
        {QStringLiteral("Wyk|District"), QStringLiteral("Wyk"), left, {}, {}, true, false, 90},
        {QStringLiteral("Geboortedatum|Birthdate"), QStringLiteral("Gebdat"), Qt::AlignCenter, QStringLiteral("dd/mm/yyyy"),
         {}, true, false, 100}};
    if (withPromises)
        columns.append({QStringLiteral("Beloftes|Promises"), QStringLiteral("Promises"), Qt::AlignCenter, {},
                        {QStringLiteral("\u2713"), QString()}, true, false, 70});
    columns.append({QStringLiteral("Naam|Name"), QStringLiteral("Naam"), left, {}, {}, true, false, 0});
    made.grid->setColumns(columns);
    made.grid->horizontalHeader()->setStretchLastSection(true);
    made.grid->setDataSource(made.data);
    for (const GridColumn& c : columns)
        made.fields << c.dataField;
    return made;
}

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
