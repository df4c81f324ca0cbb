#include "EntryFixture.h"

#include "entry/ui/EntryServices.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/widgets/StdDialogs.h"
#include "platform/widgets/grid/DataGrid.h"

EntryFixture::EntryFixture()
{
    AppLanguage.setLanguage(1);
    StdDialogs::install(&m_std);
    EntryServices::setBeeper([this] { ++m_beeps; });
}

EntryFixture::~EntryFixture()
{
    StdDialogs::install(nullptr);
    EntryServices::setBeeper({});
    EntryServices::setAccountPicker({});
    EntryServices::setMemberPicker({});
    EntryServices::setModalRunner({});
    EntryServices::setPopupRunner({});
}

void EntryFixture::exec(const QString& sql, const QVariantList& parameters)
{
    MainDatabase->Execute(sql, parameters, dbFailOnError);
}

QVariant EntryFixture::scalar(const QString& sql, const QVariantList& parameters)
{
    auto rs = MainDatabase->OpenRecordset(sql, parameters, dbOpenSnapshot);
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

void EntryFixture::addAccount(const QString& accNo, const QString& name, int type)
{
    const bool group = accNo.endsWith(QLatin1String(".000"));
    exec(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, AssetGroup, "
                        "LiabilityGroup, DepartmentID) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 1)"),
         {accNo, type, group, accNo.left(3).toInt(), accNo.mid(4).toInt(), name});
}

void EntryFixture::post(const QString& tno, const QDate& date, const QString& type, const QString& docNo,
                        const std::vector<std::pair<QString, QVariant>>& lines, const QVariant& status,
                        const QString& detail)
{
    exec(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status) VALUES (?, ?, ?, ?, ?, ?)"),
         {tno, date, type, docNo, detail, status});
    int seq = 0;
    for (const auto& [accNo, amount] : lines)
        exec(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
             {tno, seq++, accNo, amount.isValid() ? QVariant(amount.toString().toDouble()) : QVariant()});
}

void EntryFixture::smallBooks()
{
    addAccount(QStringLiteral("003.000"), QStringLiteral("Income"), 3);
    addAccount(QStringLiteral("003.001"), QStringLiteral("Offerings"), 3);
    addAccount(QStringLiteral("003.002"), QStringLiteral("Thanksgiving"), 3);
    addAccount(QStringLiteral("004.000"), QStringLiteral("Expenses"), 3);
    addAccount(QStringLiteral("004.001"), QStringLiteral("Electricity"), 3);
    addAccount(QStringLiteral("005.000"), QStringLiteral("Bank and cash"), 2);
    addAccount(QStringLiteral("005.007"), QStringLiteral("Petty cash"), 120);
    addAccount(QStringLiteral("005.012"), QStringLiteral("Bank"), 110);
    addAccount(QStringLiteral("005.013"), QStringLiteral("Cash"), 120);
}

QStringList EntryFixture::linesAfter(int tno)
{
    QStringList out;
    for (const QString& row : rows(QStringLiteral("SELECT TNo, TSeq, AccNo, Amount FROM TLines ORDER BY Val(TNo), TSeq"))) {
        if (row.section(u'|', 0, 0).toInt() > tno)
            out << row;
    }
    return out;
}

QStringList EntryFixture::gridTexts(const DataGrid& grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid.RowCount(); ++r)
        out << grid.model()->index(r, column).data().toString();
    return out;
}
