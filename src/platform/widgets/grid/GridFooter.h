#pragma once

#include <QHeaderView>
#include <QMap>

// The footer row under a grid's columns: one text per column, laid out like the header.
class GridFooter : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridFooter(QWidget* parent = nullptr);

    QString text(int column) const { return m_texts.value(column); }
    void setText(int column, const QString& text);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QMap<int, QString> m_texts;
};
