#pragma once

#include <QHeaderView>
#include <QList>

class QLineEdit;

// A grid's column header with an optional filter bar: one text cell under each caption. A click
// on a caption is the header click; typing in a filter cell reports the column.
class FilterHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit FilterHeader(QWidget* parent = nullptr);

    void setFilterBar(bool shown);
    bool filterBar() const { return m_shown; }
    QString filterText(int column) const;
    void setFilterText(int column, const QString& text);
    // The filter cell of a column (null outside the columns).
    QLineEdit* filterEditor(int column) const;
    // Whether the keyboard is in one of the filter cells.
    bool filterActive() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void filterChange(int column);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncEditors();
    void layoutEditors();
    int filterHeight() const;

    QList<QLineEdit*> m_editors;
    bool m_shown = false;
};
