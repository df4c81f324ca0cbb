/*
 * Serves a table model over either a RowSource or a database recordset, whichever is set, with row
 * count and field names fixed at each Requery. Requery opens the new recordset before resetting
 * the model, so a failed open leaves the old rows in place; the old recordset is swapped for the
 * new one only inside the reset. Cell values go through value(), which both data() and the data
 * control use and which turns engine errors into empty values. Header captions set by views are
 * kept per column, apart from the field names.
 */
#include "platform/widgets/data/RecordsetModel.h"

#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/format/Currency.h"
#include "platform/core/RowSource.h"

// Dynaset is the type used until setRecordsetType changes it.
RecordsetModel::RecordsetModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_type(dbOpenDynaset)
{
}

RecordsetModel::~RecordsetModel() = default;

void RecordsetModel::setDatabase(std::shared_ptr<Database> database)
{
    m_database = std::move(database);
}

void RecordsetModel::closeRecordset()
{
    // A recordset that is already closed is not closed again; the pointer is dropped either way.
    if (m_recordset && m_recordset->isOpen())
        m_recordset->Close();
    m_recordset.reset();
}

void RecordsetModel::Close()
{
    // m_read is false afterwards, so a later failing Requery restores no source.
    beginResetModel();
    closeRecordset();
    m_fields.clear();
    m_rowCount = 0;
    m_read = false;
    endResetModel();
}

void RecordsetModel::Requery()
{
    // The new rows are read before the old ones go: a read the file refuses leaves the rows,
    // the recordset (whose rows may still be read on demand) and the views' current row as
    // they were, and the record source goes back to the one those rows came from.
    if (m_rowSource) {
        // If this throws, the model has not been reset yet. After it, the database recordset is
        // closed because the row source's fields and count replace it.
        m_rowSource->Requery();
        beginResetModel();
        closeRecordset();
        m_fields = m_rowSource->Fields();
        m_rowCount = m_rowSource->Count();
        endResetModel();
        return;
    }
    std::shared_ptr<Recordset> rs;
    QStringList fields;
    int count = 0;
    try {
        // A missing database raises DaoError and goes through the same cleanup as an engine
        // failure.
        if (!m_database)
            throw DaoError(91, QStringLiteral("Object variable or With block variable not set"));
        rs = m_database->OpenRecordset(m_source, m_parameters, m_type, dbRowsOnDemand);
        const int fieldCount = rs->FieldCount();
        for (int i = 0; i < fieldCount; ++i)
            fields << rs->fieldName(i);
        // A fresh recordset has no deleted rows, so its positions are the rows.
        count = int(rs->RecordCount());
    } catch (...) {
        // A partly opened recordset is closed before the error goes on.
        if (rs && rs->isOpen())
            rs->Close();
        // The source is restored only after an earlier success; before the first success the new
        // source stays set, so the next Requery tries it again.
        if (m_read) {
            m_source = m_readSource;
            m_parameters = m_readParameters;
        }
        throw;
    }
    beginResetModel();
    closeRecordset();
    // The swap happens inside the reset, so views never see the old field list with the new
    // recordset.
    m_recordset = std::move(rs);
    m_fields = fields;
    m_rowCount = count;
    m_read = true;
    // Remembered so that a later failure can restore this source and its values.
    m_readSource = m_source;
    m_readParameters = m_parameters;
    endResetModel();
}

bool RecordsetModel::seek(int row)
{
    // The bounds come from the count taken at the last requery.
    if (!m_recordset || row < 0 || row >= m_rowCount)
        return false;
    try {
        m_recordset->setAbsolutePosition(row);
    } catch (const DaoError&) {
        return false; // the row was deleted since the last requery
    }
    return true;
}

int RecordsetModel::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // The comparison ignores case and the first match wins, so "NAME" finds a field called
        // "Name".
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString RecordsetModel::fieldName(int column) const
{
    // QStringList::value gives an empty string for a column out of range.
    return m_fields.value(column);
}

QVariant RecordsetModel::value(int row, int column) const
{
    // Once a row source is set, it is read instead of the recordset.
    if (m_rowSource)
        return row >= 0 && row < m_rowCount && column >= 0 ? m_rowSource->Value(row, column) : QVariant();
    if (!m_recordset || !m_recordset->isOpen() || row < 0 || row >= m_rowCount || column < 0)
        return QVariant();
    try {
        return m_recordset->rowValue(row, column);
    } catch (const DaoError&) {
        return QVariant(); // the file went away or is locked: the cell shows empty until a requery
    }
}

QVariant RecordsetModel::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QVariant v = value(index.row(), index.column());
    // EditRole gets the raw value, DisplayRole turns a Currency into its text, and every other
    // role gets an empty value.
    if (role == Qt::EditRole)
        return v;
    if (role != Qt::DisplayRole)
        return QVariant();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toString();
    return v;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    // A caption set through setHeaderData wins; otherwise the field name is shown, which is empty
    // past the last field.
    const auto it = m_captions.constFind(section);
    if (it != m_captions.constEnd())
        return *it;
    return fieldName(section);
}

bool RecordsetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    // Captions are kept by section index. Neither Requery nor Close clears them, so they outlast a
    // change of fields.
    m_captions.insert(section, value.toString());
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}
