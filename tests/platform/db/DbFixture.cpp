/*
 * Gives each test a new database file in a temporary directory, filled by a fixed list of
 * statements, plus helpers that turn query results into text a test can compare. SetUp creates the
 * workspace, makes and closes the file, then opens it as db and runs the statements. TearDown
 * closes the workspace. rows and scalar read through snapshot recordsets on db, and errorOf turns
 * a thrown DaoError into its number. fieldText is the one formatting rule that rows output and the
 * tests' expected strings both follow.
 */
#include "DbFixture.h"

// The checks run in order and the first match wins; an invalid QVariant and a null one both print
// as "<null>".
QString fieldText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>().toString();
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        // A value at exactly midnight prints as the date alone, e.g. 2024-03-15 00:00 gives
        // "2024-03-15", while 14:30:05 keeps its time after a "T" as Qt::ISODate writes it.
        return d.time() == QTime(0, 0) ? d.date().toString(Qt::ISODate) : d.toString(Qt::ISODate);
    }
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits with 'g' drop binary noise and trailing zeros, e.g.
    // 0.30000000000000004 prints as "0.3".
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

void DbFixture::SetUp()
{
    // Every later step writes inside m_dir, so a directory that could not be made stops the test
    // here, before ws is set.
    ASSERT_TRUE(m_dir.isValid());
    ws = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    ws->CreateDatabase(path())->Close();
    db = ws->OpenDatabase(path(), false, false, QStringLiteral(";pwd=ABC1234;"));
    // Transaction 2 has a Null Status and transaction 10 an empty one, member M2 has no Gebdat,
    // and the lines of each transaction sum to zero; the dialect tests count on these rows.
    const char* ddl[] = {
        "CREATE TABLE Accounts (AccNo TEXT(7) CONSTRAINT PK_KEY PRIMARY KEY, AccName TEXT(50), "
        "AccGroup YESNO, AccType INT, GroupNo LONG, AssetGroup LONG, LiabilityGroup LONG)",
        "CREATE TABLE Transactions (TNo TEXT(10) CONSTRAINT PK_KEY PRIMARY KEY, TDate DATETIME, "
        "DocNo TEXT(20), TDetail TEXT(50), Status TEXT(1), TType TEXT(5), LidNr TEXT(10), Wyk TEXT(10), Notes MEMO)",
        "CREATE TABLE TLines (TNo TEXT(10), TSeq INT, AccNo TEXT(7), Amount CURRENCY, "
        "CONSTRAINT PK_KEY PRIMARY KEY (TNo, TSeq), "
        "CONSTRAINT FK_T FOREIGN KEY (TNo) REFERENCES Transactions (TNo) ON DELETE CASCADE)",
        "CREATE TABLE Members (MemberNo TEXT(14) CONSTRAINT PK_KEY PRIMARY KEY, Naam TEXT(50), "
        "Wyk TEXT(10), Gebdat DATETIME, LidNr TEXT(10), Pick YESNO)",
        "CREATE TABLE Promises (MemberNo TEXT(14), [Year] INT, AccNo TEXT(7), M1 CURRENCY, M2 CURRENCY, "
        "CONSTRAINT PK_KEY PRIMARY KEY (MemberNo, [Year], AccNo))",
        "INSERT INTO Accounts VALUES ('001.000', 'Bank', True, 1, 1, 500, 100)",
        "INSERT INTO Accounts VALUES ('001.001', 'Tjekrekening', False, 1, 1, 500, 100)",
        "INSERT INTO Accounts VALUES ('002.001', 'Kollekte', False, 3, 2, 0, 0)",
        "INSERT INTO Accounts VALUES ('002.010', 'Dankoffers', False, 3, 2, 0, 0)",
        "INSERT INTO Accounts VALUES ('010.001', 'Salarisse', False, 2, 10, 500, 100)",
        "INSERT INTO Transactions (TNo, TDate, DocNo, TDetail, Status, TType, LidNr, Wyk) VALUES "
        "('1', #03/01/2024#, 'K1', 'Kollekte Maart', 'R', 'DEP', 'M1', '1')",
        "INSERT INTO Transactions (TNo, TDate, DocNo, TDetail, Status, TType, LidNr, Wyk) VALUES "
        "('2', #03/15/2024#, 'K2', 'Dankoffer', NULL, 'DEP', 'M2', '10')",
        "INSERT INTO Transactions (TNo, TDate, DocNo, TDetail, Status, TType, LidNr, Wyk) VALUES "
        "('10', #04/02/2024#, 'T1', 'Salaris', '', 'CHQ', NULL, '21')",
        "INSERT INTO TLines VALUES ('1', 0, '001.001', 100.10)",
        "INSERT INTO TLines VALUES ('1', 1, '002.001', -100.10)",
        "INSERT INTO TLines VALUES ('2', 0, '001.001', 0.20)",
        "INSERT INTO TLines VALUES ('2', 1, '002.010', -0.20)",
        "INSERT INTO TLines VALUES ('10', 0, '010.001', 0.10)",
        "INSERT INTO TLines VALUES ('10', 1, '010.001', 0.20)",
        "INSERT INTO TLines VALUES ('10', 2, '001.001', -0.30)",
        "INSERT INTO Members VALUES ('M1', 'van Wyk, J', '1', #05/06/1970#, '11', True)",
        "INSERT INTO Members VALUES ('M2', 'Érasmus, P', '10', NULL, '12', False)",
        "INSERT INTO Members VALUES ('M3', 'de Klerk, A', '21', #12/31/1980#, '13', True)",
    };
    // Statements run in array order, tables before rows and Transactions before TLines because of
    // FK_T; with dbFailOnError any failing statement throws out of SetUp.
    for (const char* s : ddl)
        db->Execute(QString::fromUtf8(s), dbFailOnError);
}

void DbFixture::TearDown()
{
    // ws stays null when SetUp stopped before creating it.
    if (ws)
        ws->Close();
}

QStringList DbFixture::rows(const QString& sql, const QVariantList& parameters)
{
    QStringList out;
    auto rs = db->OpenRecordset(sql, parameters, dbOpenSnapshot);
    while (!rs->Eof()) {
        QStringList f;
        // Fields are taken in the query's column order; a query with no rows gives an empty list.
        for (int i = 0; i < rs->FieldCount(); ++i)
            f.append(fieldText(rs->Fields(i).Value()));
        out.append(f.join(u'|'));
        rs->MoveNext();
    }
    return out;
}

QVariant DbFixture::scalar(const QString& sql)
{
    auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
    // No rows gives an invalid QVariant, otherwise the first field of the first row.
    if (rs->Eof())
        return QVariant();
    return rs->Fields(0).Value();
}

int DbFixture::errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DaoError& e) {
        // Only DaoError is caught; any other exception leaves errorOf and reaches the test.
        return e.number;
    }
    return 0;
}
