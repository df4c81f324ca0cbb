#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class Database;
class QLabel;
class QToolButton;
class Recordset;
class RecordsetModel;

// A data control: a strip with move-first, move-previous, a caption, move-next and move-last
// over the rows of its record source. It reaches the program's open database by file name, so
// it shares the program's one connection. Grids bound to it use model() and follow
// Reposition. Disabling the control disables its navigation.
class DataControl : public QWidget
{
    Q_OBJECT

public:
    explicit DataControl(QWidget* parent = nullptr);
    ~DataControl() override;

    // The database open in this program on that file; DaoError 3024 when none is open there.
    void setDatabaseName(const QString& path);
    QString DatabaseName() const;
    void setDatabase(std::shared_ptr<Database> database);

    // The statement to open at the next Refresh; values from users go in as "?" placeholders
    // with their values, as in Database::OpenRecordset.
    void setRecordSource(const QString& source, const QVariantList& parameters = {});
    QString RecordSource() const;
    void setRecordsetType(int type);

    void setCaption(const QString& caption);
    QString Caption() const;

    // Opens the record source afresh and moves to its first row (Reposition follows, also
    // when there are no rows). Engine errors go to the caller and leave the rows, the current
    // row and the record source as they were.
    void Refresh();

    void MoveFirst();
    void MovePrevious(); // stays on the first row
    void MoveNext();     // stays on the last row
    void MoveLast();

    long RecordCount() const;
    // Row index of the current record, -1 when there is none.
    int currentRow() const { return m_row; }
    // Moves to the row (clamped to the rows there are) and repositions.
    void setCurrentRow(int row);
    // Moves to the first row that meets the criteria (the engine's dialect, as
    // Recordset::FindFirst) and repositions; false, staying where it was, when none does.
    bool FindFirst(const QString& criteria);
    // A field of the current record; an invalid value without one.
    QVariant Value(const QString& field) const;
    // The first row whose field shows value as text, -1 when none does: a window puts its list
    // back on the record it shows by the record's key, never by a row number the rows may have
    // outgrown.
    int RowWhere(const QString& field, const QString& value) const;

    // The recordset behind the control, standing on the current record.
    std::shared_ptr<::Recordset> Recordset();
    RecordsetModel* model() const { return m_model; }

Q_SIGNALS:
    // The current record changed (or was read again).
    void Reposition();

protected:
    void changeEvent(QEvent* event) override;

private:
    void moveTo(int row);
    void updateButtons();
    void paintArrows(); // again only when the palette changes

    RecordsetModel* m_model;
    QString m_databaseName;
    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_caption;
    int m_row = -1;
};
