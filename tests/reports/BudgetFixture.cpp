#include "BudgetFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

namespace {

QVariant amount(const char* text)
{
    return text ? QVariant::fromValue(*Currency::parse(QString::fromLatin1(text))) : QVariant();
}

} // namespace

BudgetFixture::BudgetFixture()
{
    using namespace AccountType;
    addAccount(QStringLiteral("002.000"), QStringLiteral("Bank accounts"), BalanceSheet, true);
    addAccount(QStringLiteral("002.001"), QStringLiteral("Bank"), BankAccount);
    addAccount(QStringLiteral("003.000"), QStringLiteral("Income"), IncomeAndExpenditure, true);
    addAccount(QStringLiteral("003.001"), QStringLiteral("Offerings"));
    addAccount(QStringLiteral("003.002"), QStringLiteral("Donations"));
    addAccount(QStringLiteral("003.003"), QStringLiteral("Bazaar"));
    addAccount(QStringLiteral("003.004"), QStringLiteral("Rentals"));
    addAccount(QStringLiteral("004.000"), QStringLiteral("Expenses"), IncomeAndExpenditure, true);
    addAccount(QStringLiteral("004.001"), QStringLiteral("Salaries"));
    addAccount(QStringLiteral("004.002"), QStringLiteral("Electricity"));
    addAccount(QStringLiteral("004.003"), QStringLiteral("Repairs"));
    addAccount(QStringLiteral("004.004"), QStringLiteral("Insurance"));
    addAccount(QStringLiteral("004.005"), QStringLiteral("Youth"));
    addAccount(QStringLiteral("005.000"), QStringLiteral("Missions"), IncomeAndExpenditure, true);
    addAccount(QStringLiteral("006.000"), QStringLiteral("Building"), IncomeAndExpenditure, true);
    addAccount(QStringLiteral("006.001"), QStringLiteral("Building fund"));
    addAccount(QStringLiteral("007.000"), QStringLiteral("Sundry"), IncomeAndExpenditure, true);
    addAccount(QStringLiteral("007.001"), QStringLiteral("Flowers"));
    addAccount(QStringLiteral("008.000"), QStringLiteral("Sundry"), IncomeAndExpenditure, true);
    addAccount(QStringLiteral("008.001"), QStringLiteral("Hall hire"));
    addAccount(QStringLiteral("009.001"), QStringLiteral("Orphan"));

    addBudget(QStringLiteral("002.001"), 0, "5000.00", {});
    addBudget(QStringLiteral("003.001"), 0, "-1200.00", "-100.00");
    std::map<int, const char*> donations;
    for (int m = 1; m <= 12; ++m)
        if (m != 4)
            donations[m] = "-50.00";
    addBudget(QStringLiteral("003.002"), 0, "-600.00", donations);
    addBudget(QStringLiteral("004.001"), 0, "9600.00", "800.00");
    addBudget(QStringLiteral("004.001"), 1, "10000.00", "833.33");
    addBudget(QStringLiteral("004.001"), 2, "9000.00", "750.00");
    addBudget(QStringLiteral("004.002"), 0, "1200.00", "100.00");
    addBudget(QStringLiteral("004.003"), 0, "0.00", "0.00");
    addBudget(QStringLiteral("004.004"), 0, "240.00", "20.00");
    addBudget(QStringLiteral("004.005"), 1, "500.00", {});
    addBudget(QStringLiteral("007.001"), 0, "300.00", {{1, "300.00"}});
    addBudget(QStringLiteral("008.001"), 0, "-400.00", {{1, "-100.00"}, {2, "-100.00"}, {3, "-100.00"}, {4, "-100.00"}});
    addBudget(QStringLiteral("008.001"), 2, "50.00", {});
    addBudget(QStringLiteral("009.001"), 0, "100.00", {});

    post(QStringLiteral("1"), QDate(2024, 2, 10), "003.001", "-999.00");
    post(QStringLiteral("2"), QDate(2024, 3, 5), "003.001", "-150.00");
    post(QStringLiteral("3"), QDate(2024, 3, 25), "004.001", "800.00");
    post(QStringLiteral("4"), QDate(2024, 4, 1), "003.003", "-75.00");
    post(QStringLiteral("5"), QDate(2024, 4, 2), "003.003", "75.00");
    post(QStringLiteral("6"), QDate(2024, 5, 3), "004.002", "150.00");
    post(QStringLiteral("7"), QDate(2024, 5, 5), "003.004", "-500.00");
    post(QStringLiteral("8"), QDate(2024, 6, 1), "003.002", "-300.00");
    post(QStringLiteral("9"), QDate(2024, 6, 5), "004.002", "-40.00");
    post(QStringLiteral("10"), QDate(2024, 6, 10), "003.001", "-200.00");
    post(QStringLiteral("11"), QDate(2024, 6, 12), "004.001", "800.00");
    post(QStringLiteral("12"), QDate(2024, 6, 20), "004.001", "50.00");
    post(QStringLiteral("13"), QDate(2025, 1, 15), "003.001", "-80.00");
    post(QStringLiteral("14"), QDate(2025, 3, 2), "004.001", "999.00");
}

void BudgetReportsFixture::addBudget(const QString& accNo, int year, const char* total, const std::map<int, const char*>& months)
{
    QVariantList values{accNo, year, amount(total)};
    for (int m = 1; m <= 12; ++m) {
        const auto it = months.find(m);
        values << amount(it == months.end() ? nullptr : it->second);
    }
    MainDatabase->Execute(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                         "M10, M11, M12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values, dbFailOnError);
}

void BudgetReportsFixture::addBudget(const QString& accNo, int year, const char* total, const char* everyMonth)
{
    std::map<int, const char*> months;
    for (int m = 1; m <= 12; ++m)
        months[m] = everyMonth;
    addBudget(accNo, year, total, months);
}

void BudgetReportsFixture::post(const QString& tNo, const QDate& date, const char* accNo, const char* amountText)
{
    const QString text = QString::fromLatin1(amountText);
    const QByteArray opposite = (text.startsWith(u'-') ? text.mid(1) : u'-' + text).toLatin1();
    addTransaction(tNo, date, {{QString::fromLatin1(accNo), amountText}, {QStringLiteral("002.001"), opposite.constData()}});
}

const ReportDocument& BudgetReportsFixture::run(ReportResult result)
{
    m_result = std::move(result);
    return documentOf(m_result);
}

QStringList BudgetReportsFixture::header() const
{
    return m_result.hasDocument() ? ReportPages::headerTexts(m_result.document(), 0) : QStringList();
}

QStringList BudgetReportsFixture::allRows(const ReportDocument& doc)
{
    QStringList rows;
    for (int page = 0; page < doc.pageCount(); ++page)
        rows << tableRows(doc, page);
    return rows;
}

QString monthsRow(const QString& label, const char* year, const std::map<int, const char*>& months)
{
    QString row = label + u'|' + QString::fromLatin1(year);
    for (int m = 1; m <= 12; ++m) {
        const auto it = months.find(m);
        row += u'|' + QString::fromLatin1(it == months.end() ? "0.00" : it->second);
    }
    return row;
}
