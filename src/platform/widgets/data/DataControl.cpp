/*
 * Builds a navigation strip of four tool buttons around a caption and keeps a current row index
 * over a RecordsetModel it creates as its child. Each button move goes through setCurrentRow,
 * which clamps the row, and then moveTo. moveTo stores the row, puts the model's recordset on it,
 * updates the buttons' enabled states and emits Reposition. Refresh requeries the model and moves
 * to the first row, or to -1 when there are none. The database is found through DBEngine by path
 * or given directly, while the record source and type go straight to the model.
 */
#include "platform/widgets/data/DataControl.h"

#include "platform/db/DBEngine.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/data/RecordsetModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QToolButton>

namespace {

// Arrow pictures drawn here: text arrows would hold characters that translation could touch.
// direction -1 points left, +1 right; bar draws the stop line of first/last.
QIcon arrowIcon(int direction, bool bar, const QColor& colour)
{
    // A 16 by 16 transparent pixmap. The triangle spans x 5 to 11 and y 3 to 13, and the bar is a
    // 2-pixel strip just outside it on the side the arrow points to.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath triangle;
    if (direction < 0) {
        triangle.moveTo(11, 3);
        triangle.lineTo(11, 13);
        triangle.lineTo(5, 8);
    } else {
        triangle.moveTo(5, 3);
        triangle.lineTo(5, 13);
        triangle.lineTo(11, 8);
    }
    triangle.closeSubpath();
    p.drawPath(triangle);
    if (bar)
        p.drawRect(direction < 0 ? QRectF(3, 3, 2, 10) : QRectF(11, 3, 2, 10));
    return QIcon(pm);
}

QToolButton* navButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoRaise(false);
    // With NoFocus, clicking a button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

DataControl::DataControl(QWidget* parent)
    : QWidget(parent)
    , m_model(new RecordsetModel(this))
{
    m_first = navButton(this, "cmdFirst", QStringLiteral("First"));
    m_previous = navButton(this, "cmdPrevious", QStringLiteral("Previous"));
    m_next = navButton(this, "cmdNext", QStringLiteral("Next"));
    m_last = navButton(this, "cmdLast", QStringLiteral("Last"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::StyledPanel);
    m_caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_first);
    layout->addWidget(m_previous);
    layout->addWidget(m_caption, 1);
    layout->addWidget(m_next);
    layout->addWidget(m_last);

    connect(m_first, &QToolButton::clicked, this, &DataControl::MoveFirst);
    connect(m_previous, &QToolButton::clicked, this, &DataControl::MovePrevious);
    connect(m_next, &QToolButton::clicked, this, &DataControl::MoveNext);
    connect(m_last, &QToolButton::clicked, this, &DataControl::MoveLast);

    // The icons and enabled states are set once here; with no rows yet, updateButtons disables all
    // four buttons.
    paintArrows();
    updateButtons();
}

DataControl::~DataControl() = default;

void DataControl::setDatabaseName(const QString& path)
{
    // Only an already open database is used. When none is open on the path, the DaoError is thrown
    // before either the name or the model's database changes.
    std::shared_ptr<Database> db = DBEngine::FindOpenDatabase(path);
    if (!db)
        throw DaoError(3024, QStringLiteral("Could not find file '%1'.").arg(path));
    m_databaseName = path;
    m_model->setDatabase(std::move(db));
}

QString DataControl::DatabaseName() const
{
    return m_databaseName;
}

void DataControl::setDatabase(std::shared_ptr<Database> database)
{
    // A null database clears the name.
    m_databaseName = database ? database->Name() : QString();
    m_model->setDatabase(std::move(database));
}

void DataControl::setRecordSource(const QString& source, const QVariantList& parameters)
{
    m_model->setRecordSource(source, parameters);
}

QString DataControl::RecordSource() const
{
    return m_model->recordSource();
}

void DataControl::setRecordsetType(int type)
{
    m_model->setRecordsetType(type);
}

void DataControl::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString DataControl::Caption() const
{
    return m_caption->text();
}

void DataControl::Refresh()
{
    // A refused requery changes nothing, so the current row stays where it was.
    m_model->Requery();
    // Reached only after a successful requery. The row becomes 0, or -1 when there are no rows,
    // and moveTo emits Reposition in both cases.
    moveTo(m_model->rowCount() > 0 ? 0 : -1);
}

void DataControl::MoveFirst()
{
    setCurrentRow(0);
}

void DataControl::MovePrevious()
{
    // From row -1 this asks for -2, which setCurrentRow clamps to 0.
    setCurrentRow(m_row - 1);
}

void DataControl::MoveNext()
{
    setCurrentRow(m_row + 1);
}

void DataControl::MoveLast()
{
    setCurrentRow(m_model->rowCount() - 1);
}

long DataControl::RecordCount() const
{
    return m_model->rowCount();
}

void DataControl::setCurrentRow(int row)
{
    const int count = m_model->rowCount();
    // With no rows nothing moves and no Reposition is emitted.
    if (count == 0)
        return;
    // Example: with 5 rows, row 7 becomes 4 and row -1 becomes 0.
    moveTo(qBound(0, row, count - 1));
}

bool DataControl::FindFirst(const QString& criteria)
{
    std::shared_ptr<::Recordset> rs = m_model->recordset();
    // With no recordset or no rows it reports no match without searching.
    if (!rs || m_model->rowCount() == 0)
        return false;
    rs->FindFirst(criteria);
    if (rs->NoMatch())
        return false;
    // The model holds the recordset's rows in their order, so the position is the row.
    setCurrentRow(int(rs->AbsolutePosition()));
    return true;
}

QVariant DataControl::Value(const QString& field) const
{
    // A current row of -1 is out of range for the model, which then returns an invalid QVariant.
    return m_model->value(m_row, field);
}

int DataControl::RowWhere(const QString& field, const QString& value) const
{
    // An unknown field gives -1. Otherwise each row's value is read through the model and compared
    // as exact text.
    const int column = m_model->fieldIndex(field);
    if (column < 0)
        return -1;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->value(row, column).toString() == value)
            return row;
    return -1;
}

std::shared_ptr<::Recordset> DataControl::Recordset()
{
    // Seeking first makes the returned recordset stand on the current row even if FindFirst or a
    // holder of the shared pointer moved it since.
    if (m_row >= 0)
        m_model->seek(m_row);
    return m_model->recordset();
}

void DataControl::moveTo(int row)
{
    m_row = row;
    // A row of -1 skips the seek. A seek the model refuses, such as a row deleted since the
    // requery, is not reported here, and the row, buttons and signal still change.
    if (row >= 0)
        m_model->seek(row);
    updateButtons();
    Q_EMIT Reposition();
}

void DataControl::paintArrows()
{
    // Only the active ButtonText colour is used; changeEvent calls this again when the palette
    // changes.
    const QColor on = palette().color(QPalette::Active, QPalette::ButtonText);
    m_first->setIcon(arrowIcon(-1, true, on));
    m_previous->setIcon(arrowIcon(-1, false, on));
    m_next->setIcon(arrowIcon(1, false, on));
    m_last->setIcon(arrowIcon(1, true, on));
}

void DataControl::updateButtons()
{
    const bool any = m_model->rowCount() > 0;
    // Example: with 3 rows, row 0 disables first and previous, and row 2 disables next and last.
    // With one row, or a row of -1, atFirst and atLast can both hold.
    const bool atFirst = m_row <= 0;
    const bool atLast = m_row >= m_model->rowCount() - 1;
    m_first->setEnabled(any && !atFirst);
    m_previous->setEnabled(any && !atFirst);
    m_next->setEnabled(any && !atLast);
    m_last->setEnabled(any && !atLast);
}

void DataControl::changeEvent(QEvent* event)
{
    // The base handler runs after the icons are redrawn.
    if (event->type() == QEvent::PaletteChange)
        paintArrows();
    QWidget::changeEvent(event);
}
