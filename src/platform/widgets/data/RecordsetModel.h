#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class Database;
class Recordset;
class RowSource;

// The rows of one record source, counted once per requery, with the recordset they come from.
// A dynaset's rows are read as they are first asked for (the rows a grid shows), a page at a
// time, so a long list opens and reloads in the time of what is on screen; a snapshot reads
// them all at the requery. A row shows its values as first read: the recordset is not asked
// again until the next requery. A data control and the grids bound to it share one model, so
// they always show the same rows; row i is the recordset's position i, so the recordset can be
// put on any row for edits and deletes.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    void setDatabase(std::shared_ptr<Database> database);
    std::shared_ptr<Database> database() const { return m_database; }
    // A SELECT statement, a table name or a stored query name in the engine's dialect, with the
    // values of its "?" placeholders.
    void setRecordSource(const QString& source, const QVariantList& parameters = {})
    {
        m_source = source;
        m_parameters = parameters;
    }
    QString recordSource() const { return m_source; }
    // Rows of a source of their own instead of the record source, from the next requery on.
    void setRowSource(std::shared_ptr<RowSource> source) { m_rowSource = std::move(source); }
    // dbOpenDynaset (the default) or dbOpenSnapshot.
    void setRecordsetType(int type) { m_type = type; }
    int recordsetType() const { return m_type; }

    // Opens the record source afresh and counts its rows. Engine errors (DaoError) go to the
    // caller and leave the rows, the recordset and the views as they were; the record source
    // then goes back to the one the rows were read from.
    void Requery();
    // Drops the rows and closes the recordset.
    void Close();

    // The open recordset, or null before the first requery.
    std::shared_ptr<Recordset> recordset() const { return m_recordset; }
    // Puts the recordset on the row; false when the row is out of range or no longer exists.
    bool seek(int row);

    int fieldIndex(const QString& name) const;
    QString fieldName(int column) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Column captions default to the field names; grids set their own.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    void closeRecordset(); // inside a model reset

    std::shared_ptr<Database> m_database;
    QString m_source;
    QVariantList m_parameters;
    // The source and values of the rows shown, once a requery succeeded.
    bool m_read = false;
    QString m_readSource;
    QVariantList m_readParameters;
    int m_type;
    std::shared_ptr<Recordset> m_recordset;
    std::shared_ptr<RowSource> m_rowSource;
    QStringList m_fields;
    int m_rowCount = 0;
    QHash<int, QString> m_captions;
};
