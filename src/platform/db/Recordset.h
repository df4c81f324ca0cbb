#pragma once

#include "platform/db/DaoConstants.h"
#include "platform/db/Field.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class Database;
struct RecordsetData;

// The rows of a query, with a current position.
// A snapshot (dbOpenSnapshot) holds the rows of the moment it opens and cannot be changed.
// A dynaset (dbOpenDynaset) keeps each row's base table rows: Edit/Update writes each changed
// column into its own table, AddNew inserts, Delete removes; rows changed since are read again
// when the cursor comes to them. RecordCount is the full count from the start.
// A forward-only recordset (dbOpenForwardOnly) reads its rows as it moves, holding one at a
// time: it only moves forward (MoveFirst, MoveLast, MovePrevious, Find*, bookmarks, Clone and
// OpenRecordset raise 3251), and RecordCount is the number of rows read so far.
// Every operation on a closed recordset raises 91.
class Recordset : public std::enable_shared_from_this<Recordset>
{
public:
    ~Recordset();

    // End-of-file and beginning-of-file ("EOF"/"BOF").
    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;
    // Zero-based position of the current row; -1 when there is none. Setting it moves there
    // (3001 outside the rows, 3167 on a deleted row).
    long AbsolutePosition() const;
    void setAbsolutePosition(long position);
    int Type() const;      // dbOpenDynaset, dbOpenSnapshot or dbOpenForwardOnly
    bool Updatable() const;

    // Moves; MoveNext at EOF, MovePrevious at BOF and MoveFirst/MoveLast on an empty recordset
    // raise 3021.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);

    // Searches with criteria in the statements' own dialect ("AccNo = '001.001'",
    // "Naam Like 'van*'"); NoMatch() tells whether a row was found. On no match the current row
    // stays where it was.
    void FindFirst(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    void FindLast(const QString& criteria);
    bool NoMatch() const;

    // A token for the current row (3021 without one); setting it returns to that row.
    QByteArray Bookmark() const;
    void setBookmark(const QByteArray& bookmark);
    // The bookmark of the row last added or changed.
    QByteArray LastModified() const;

    // A second cursor over the same rows, with its own position (at the first row).
    std::shared_ptr<Recordset> Clone();
    // A snapshot of this recordset's rows.
    std::shared_ptr<Recordset> OpenRecordset(int type = dbOpenSnapshot);

    // Editing a dynaset. AddNew starts a new row (fields Null, defaults applied at Update);
    // Edit starts changing the current row; Update writes (3022, 3163, 3201 as the table's
    // rules say); CancelUpdate drops the pending change. Delete removes the current row at once;
    // the position then has no current row until a move.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const; // dbEditNone, dbEditInProgress, dbEditAdd

    // Up to numRows rows from the current one, indexed [field][row]; the cursor moves past them.
    QList<QVariantList> GetRows(long numRows);

    // Fields by name (case-insensitive; "Table.Column" also finds a column of that table) or by
    // position; an unknown name raises 3265.
    Field Fields(const QString& name);
    Field Fields(int index);
    int FieldCount() const;
    // Position of a field name, or -1.
    int FieldIndex(const QString& name) const;

    void Close();
    bool isOpen() const;

    // A field of the row at a position, read if it was not yet, without moving the cursor and
    // without reading again a row changed since; invalid outside the rows. For a grid over the
    // recordset.
    QVariant rowValue(long row, int index) const;

    // Used by Field.
    QVariant fieldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);
    QString fieldName(int index) const;
    int fieldType(int index) const;
    int fieldSize(int index) const;
    QString fieldTable(int index) const;

    // Made by Database::OpenRecordset.
    explicit Recordset(std::shared_ptr<RecordsetData> data);

private:
    void checkOpen() const;
    void checkCurrent() const;
    void checkScrollable() const;
    void checkUpdatable() const;
    bool findFrom(const QString& criteria, long start, int step);
    void refreshIfStale(long row) const;
    void readPending(long row) const;
    long rowCount() const;
    long nextLive(long from, int step) const;
    // To the next row there is, past the last at the end.
    void advance();
    void writeEdit();
    void writeNew();

    std::shared_ptr<RecordsetData> m_data;
    long m_pos = -1; // -1 before the first row (BOF); the row count at EOF
    bool m_noMatch = false;
    int m_editMode = dbEditNone;
    QVariantList m_editValues;
    QList<bool> m_editSet;
    long m_lastModified = -1;
    bool m_open = true;
};
