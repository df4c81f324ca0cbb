// What the ledger view shows, cell by cell, on a small ledger with a reconciliation's
// placeholder: every column in both languages after a click on each header, the running
// balance and its colour in that order, and the same again after a re-query back in date
// order. The view may read its rows however it likes; these figures must not move.
#include "CaseName.h"
#include "EntryFixture.h"

#include "entry/LedgerViewRules.h"
#include "entry/Reconciliation.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Globals.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QApplication>
#include <algorithm>

using namespace LedgerViewRules;

namespace {

const QString Bank = QStringLiteral("005.012");

struct PinCase
{
    const char* name;
    int language; // 0 Afrikaans, 1 English
    int header;   // the header clicked after the view opens
    const char* shown; // header line, then each row: its cells and the balance's colour
};

class LedgerViewPin : public EntryFixture, public ::testing::WithParamInterface<PinCase>
{
protected:
    // Seven lines of the bank: one a placeholder of a running reconciliation, one without an
    // amount, one of nought; no two alike in any sort's keys, so every order is one order.
    static void sevenLines()
    {
        const QString other = QStringLiteral("004.001");
        TestBooks books;
        books.addTransaction(posted({.tNo = "2", .date = QDate(2024, 3, 1), .type = "D", .docNo = "A3",
                                    .detail = "Collection", .status = "R",
                                    .lines = {{Bank, "100"}, {"003.001", "-100"}}}));
        books.addTransaction(posted({.tNo = "10", .date = QDate(2024, 3, 5), .type = "C", .docNo = "B2",
                                    .detail = "Water", .status = "C",
                                    .lines = {{Bank, "-30"}, {other, "30"}}}));
        books.addTransaction(posted({.tNo = "9", .date = QDate(2024, 3, 5), .type = "C", .docNo = "C1",
                                    .detail = "Eskom", .status = "P",
                                    .lines = {{Bank, "-20.5"}, {other, "20.5"}}}));
        books.addTransaction(posted({.tNo = "4", .date = QDate(2024, 3, 7), .type = "J", .docNo = "D4",
                                    .detail = "Adjust", .status = "X", .lines = {{Bank, {}}}}));
        books.addTransaction(posted({.tNo = "12", .date = QDate(2024, 3, 8), .type = "R", .docNo = "E5",
                                    .detail = "Bazaar", .status = "V", .lines = {{Bank, "0"}}}));
        books.addTransaction(posted({.tNo = "3", .date = QDate(2024, 2, 20), .type = "J", .docNo = "F6",
                                    .detail = "Transfer", .status = "A",
                                    .lines = {{Bank, "-250"}, {other, "250"}}}));
        // As a reconciliation writes one: no type, no status, on the reserved date.
        books.addTransaction(posted({.tNo = "OLD7", .date = Reconciliation::PlaceholderDate(),
                                    .docNo = "G7", .detail = "Old cheque",
                                    .lines = {{Bank, "-7.25"}}}));
    }

    std::unique_ptr<frmTransactions> open()
    {
        auto view = std::make_unique<frmTransactions>();
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        view->setAccNo(Bank);
        view->resize(900, 500);
        view->show();
        return view;
    }
    static DataGrid* grid(frmTransactions& view) { return view.findChild<DataGrid*>(QStringLiteral("tdbGrid")); }
    static QStringList column(frmTransactions& view, int c) { return gridTexts(*grid(view), c); }

    // Every cell as shown, a row a line, cells apart by "|": red or blue for the balance's
    // colour at the end; the header line first.
    static QString shown(frmTransactions& view)
    {
        DataGrid* g = grid(view);
        QAbstractItemModel* m = g->model();
        QStringList lines;
        QStringList head;
        for (int c = 0; c < m->columnCount(); ++c)
            head << m->headerData(c, Qt::Horizontal).toString();
        lines << head.join(u'|');
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            GridBase::CellStyle style;
            g->cellStyleHook()(r, BalanceColumn, style);
            cells << (style.fore == QColor(255, 0, 0) ? QStringLiteral("red") : QStringLiteral("blue"));
            lines << cells.join(u'|');
        }
        return lines.join(u'\n');
    }
};

TEST_P(LedgerViewPin, EveryCellAfterAHeaderClickAndAfterARequeryInDateOrder)
{
    const PinCase& c = GetParam();
    smallBooks();
    sevenLines();
    AppLanguage.setLanguage(c.language);
    auto view = open();
    Q_EMIT grid(*view)->HeadClick(c.header);
    EXPECT_EQ(shown(*view), QString::fromUtf8(c.shown));
    EXPECT_EQ(grid(*view)->Row(), 0) << "a re-sort stands on the first row";

    // A re-query keeps the order of the last click and moves to the last row.
    view->RefreshData();
    EXPECT_EQ(shown(*view), QString::fromUtf8(c.shown));
    EXPECT_EQ(grid(*view)->Row(), 6);
    QApplication::processEvents();
}

// More rows than a screen holds, so the rows come from several reads: every row keeps its own
// cells and balance in either order, down to the last, and the view stands on the last.
TEST_F(LedgerViewPin, ALongLedgerShowsEveryRowInDateOrderAndByDocumentNumber)
{
    smallBooks();
    constexpr int Lines = 150;
    TestBooks books;
    for (int i = 1; i <= Lines; ++i)
        books.addTransaction(posted({.tNo = QString::number(i), .date = QDate(2024, 1, 1).addDays(i), .type = "J",
                                     .docNo = QStringLiteral("D%1").arg(1000 - i),
                                     
                                     .lines = {{Bank, Currency::fromWhole(i)}, {"004.001", Currency::fromWhole(-i)}}}));
    auto view = open();
    DataGrid* g = grid(*view);
    ASSERT_EQ(g->RowCount(), Lines);
    EXPECT_EQ(g->Row(), Lines - 1);
    QStringList docNos;
    QStringList balances;
    QStringList debits;
    int sum = 0;
    for (int i = 1; i <= Lines; ++i) {
        docNos << QStringLiteral("D%1").arg(1000 - i);
        sum += i;
        balances << QStringLiteral("%1.00 DR ").arg(sum);
        debits << QStringLiteral("%1.00").arg(i);
    }
    EXPECT_EQ(column(*view, DocNoColumn), docNos);
    EXPECT_EQ(column(*view, DebitColumn), debits);
    EXPECT_EQ(column(*view, BalanceColumn), balances);

    Q_EMIT g->HeadClick(DocNoColumn);
    std::reverse(docNos.begin(), docNos.end());
    std::reverse(debits.begin(), debits.end());
    balances.clear();
    sum = 0;
    for (int i = Lines; i >= 1; --i) {
        sum += i;
        balances << QStringLiteral("%1.00 DR ").arg(sum);
    }
    // From the bottom up, as a user scrolling back.
    QStringList shownDocNos;
    for (int r = Lines - 1; r >= 0; --r)
        shownDocNos.prepend(g->model()->index(r, DocNoColumn).data().toString());
    EXPECT_EQ(shownDocNos, docNos);
    EXPECT_EQ(column(*view, DebitColumn), debits);
    EXPECT_EQ(column(*view, BalanceColumn), balances);
}

// A transaction with two lines of the account shows each line once, with its own amount, and
// the running balance agrees with the amounts shown in the order shown.
TEST_F(LedgerViewPin, TwoLinesOfOneTransactionOnTheAccountShowEachLineOnce)
{
    smallBooks();
    TestBooks().addTransaction(posted({.tNo = "5", .date = QDate(2024, 4, 1), .type = "J", .docNo = "T5",
                                       .lines = {{Bank, "40"}, {"004.001", "-25"}, {Bank, "-15"}}}));
    auto view = open();
    const QStringList debits = column(*view, DebitColumn);
    const QStringList credits = column(*view, CreditColumn);
    ASSERT_EQ(debits.size(), 2);
    const bool debitFirst = !debits.at(0).isEmpty();
    EXPECT_EQ(debits, debitFirst ? QStringList({"40.00", ""}) : QStringList({"", "40.00"}));
    EXPECT_EQ(credits, debitFirst ? QStringList({"", "15.00"}) : QStringList({"15.00", ""}));
    EXPECT_EQ(column(*view, BalanceColumn),
              debitFirst ? QStringList({"40.00 DR ", "25.00 DR "}) : QStringList({"15.00 CR ", "25.00 DR "}));
}

// A transaction without a date comes first in date order, before the reserved date's
// placeholders; on one date the numbers go by their value.
TEST_F(LedgerViewPin, WithoutADateFirstThenByDateAndNumber)
{
    smallBooks();
    TestBooks()
        .addTransaction(posted({.tNo = "11", .date = QDate(2024, 5, 1), .type = "J", .docNo = "N11", .lines = {{Bank, "1"}}}))
        .addTransaction(posted({.tNo = "OLD3", .date = Reconciliation::PlaceholderDate(), .docNo = "P3",
                                .lines = {{Bank, "2"}}}))
        .addTransaction(posted({.tNo = "8", .type = "J", .docNo = "U8", .lines = {{Bank, "3"}}}))
        .addTransaction(posted({.tNo = "9", .date = QDate(2024, 5, 1), .type = "J", .docNo = "N9", .lines = {{Bank, "4"}}}));
    auto view = open();
    EXPECT_EQ(column(*view, DocNoColumn), (QStringList{"U8", "P3", "N9", "N11"}));
    EXPECT_EQ(column(*view, BalanceColumn), (QStringList{"3.00 DR ", "5.00 DR ", "9.00 DR ", "10.00 DR "}));
}

// What the view showed before it read only its screen, kept as it was. A click on the Debit,
// Credit or Balance header leaves the rows in date order.
const char* const AfDate =
    "Datum|Tipe|Dok Nr|Status|Debiet|Krediet|Saldo|Detail\n"
    "01/01/1900||G7|||7.25|7.25 KT |Old cheque|red\n"
    "20/02/2024|J|F6|A||250.00|257.25 KT |Transfer|red\n"
    "01/03/2024|D|A3|R|100.00||157.25 KT |Collection|red\n"
    "05/03/2024|C|C1|P||20.50|177.75 KT |Eskom|red\n"
    "05/03/2024|C|B2|C||30.00|207.75 KT |Water|red\n"
    "07/03/2024|J|D4|X|||207.75 KT |Adjust|red\n"
    "08/03/2024|R|E5|V|||207.75 KT |Bazaar|red";
const char* const AfType =
    "Datum|Tipe|Dok Nr|Status|Debiet|Krediet|Saldo|Detail\n"
    "01/01/1900||G7|||7.25|7.25 KT |Old cheque|red\n"
    "05/03/2024|C|B2|C||30.00|37.25 KT |Water|red\n"
    "05/03/2024|C|C1|P||20.50|57.75 KT |Eskom|red\n"
    "01/03/2024|D|A3|R|100.00||42.25 DT |Collection|blue\n"
    "07/03/2024|J|D4|X|||42.25 DT |Adjust|blue\n"
    "20/02/2024|J|F6|A||250.00|207.75 KT |Transfer|red\n"
    "08/03/2024|R|E5|V|||207.75 KT |Bazaar|red";
const char* const AfDocNo =
    "Datum|Tipe|Dok Nr|Status|Debiet|Krediet|Saldo|Detail\n"
    "01/03/2024|D|A3|R|100.00||100.00 DT |Collection|blue\n"
    "05/03/2024|C|B2|C||30.00|70.00 DT |Water|blue\n"
    "05/03/2024|C|C1|P||20.50|49.50 DT |Eskom|blue\n"
    "07/03/2024|J|D4|X|||49.50 DT |Adjust|blue\n"
    "08/03/2024|R|E5|V|||49.50 DT |Bazaar|blue\n"
    "20/02/2024|J|F6|A||250.00|200.50 KT |Transfer|red\n"
    "01/01/1900||G7|||7.25|207.75 KT |Old cheque|red";
const char* const AfStatus =
    "Datum|Tipe|Dok Nr|Status|Debiet|Krediet|Saldo|Detail\n"
    "01/01/1900||G7|||7.25|7.25 KT |Old cheque|red\n"
    "20/02/2024|J|F6|A||250.00|257.25 KT |Transfer|red\n"
    "05/03/2024|C|B2|C||30.00|287.25 KT |Water|red\n"
    "05/03/2024|C|C1|P||20.50|307.75 KT |Eskom|red\n"
    "01/03/2024|D|A3|R|100.00||207.75 KT |Collection|red\n"
    "08/03/2024|R|E5|V|||207.75 KT |Bazaar|red\n"
    "07/03/2024|J|D4|X|||207.75 KT |Adjust|red";
const char* const AfDetail =
    "Datum|Tipe|Dok Nr|Status|Debiet|Krediet|Saldo|Detail\n"
    "07/03/2024|J|D4|X|||0.00|Adjust|blue\n"
    "08/03/2024|R|E5|V|||0.00|Bazaar|blue\n"
    "01/03/2024|D|A3|R|100.00||100.00 DT |Collection|blue\n"
    "05/03/2024|C|C1|P||20.50|79.50 DT |Eskom|blue\n"
    "01/01/1900||G7|||7.25|72.25 DT |Old cheque|blue\n"
    "20/02/2024|J|F6|A||250.00|177.75 KT |Transfer|red\n"
    "05/03/2024|C|B2|C||30.00|207.75 KT |Water|red";
const char* const EnDate =
    "Date|Type|Doc No|Status|Debit|Credit|Balance|Detail\n"
    "01/01/1900||G7|||7.25|7.25 CR |Old cheque|red\n"
    "20/02/2024|J|F6|A||250.00|257.25 CR |Transfer|red\n"
    "01/03/2024|D|A3|R|100.00||157.25 CR |Collection|red\n"
    "05/03/2024|C|C1|P||20.50|177.75 CR |Eskom|red\n"
    "05/03/2024|C|B2|C||30.00|207.75 CR |Water|red\n"
    "07/03/2024|J|D4|X|||207.75 CR |Adjust|red\n"
    "08/03/2024|R|E5|V|||207.75 CR |Bazaar|red";
const char* const EnType =
    "Date|Type|Doc No|Status|Debit|Credit|Balance|Detail\n"
    "01/01/1900||G7|||7.25|7.25 CR |Old cheque|red\n"
    "05/03/2024|C|B2|C||30.00|37.25 CR |Water|red\n"
    "05/03/2024|C|C1|P||20.50|57.75 CR |Eskom|red\n"
    "01/03/2024|D|A3|R|100.00||42.25 DR |Collection|blue\n"
    "07/03/2024|J|D4|X|||42.25 DR |Adjust|blue\n"
    "20/02/2024|J|F6|A||250.00|207.75 CR |Transfer|red\n"
    "08/03/2024|R|E5|V|||207.75 CR |Bazaar|red";
const char* const EnDocNo =
    "Date|Type|Doc No|Status|Debit|Credit|Balance|Detail\n"
    "01/03/2024|D|A3|R|100.00||100.00 DR |Collection|blue\n"
    "05/03/2024|C|B2|C||30.00|70.00 DR |Water|blue\n"
    "05/03/2024|C|C1|P||20.50|49.50 DR |Eskom|blue\n"
    "07/03/2024|J|D4|X|||49.50 DR |Adjust|blue\n"
    "08/03/2024|R|E5|V|||49.50 DR |Bazaar|blue\n"
    "20/02/2024|J|F6|A||250.00|200.50 CR |Transfer|red\n"
    "01/01/1900||G7|||7.25|207.75 CR |Old cheque|red";
const char* const EnStatus =
    "Date|Type|Doc No|Status|Debit|Credit|Balance|Detail\n"
    "01/01/1900||G7|||7.25|7.25 CR |Old cheque|red\n"
    "20/02/2024|J|F6|A||250.00|257.25 CR |Transfer|red\n"
    "05/03/2024|C|B2|C||30.00|287.25 CR |Water|red\n"
    "05/03/2024|C|C1|P||20.50|307.75 CR |Eskom|red\n"
    "01/03/2024|D|A3|R|100.00||207.75 CR |Collection|red\n"
    "08/03/2024|R|E5|V|||207.75 CR |Bazaar|red\n"
    "07/03/2024|J|D4|X|||207.75 CR |Adjust|red";
const char* const EnDetail =
    "Date|Type|Doc No|Status|Debit|Credit|Balance|Detail\n"
    "07/03/2024|J|D4|X|||0.00|Adjust|blue\n"
    "08/03/2024|R|E5|V|||0.00|Bazaar|blue\n"
    "01/03/2024|D|A3|R|100.00||100.00 DR |Collection|blue\n"
    "05/03/2024|C|C1|P||20.50|79.50 DR |Eskom|blue\n"
    "01/01/1900||G7|||7.25|72.25 DR |Old cheque|blue\n"
    "20/02/2024|J|F6|A||250.00|177.75 CR |Transfer|red\n"
    "05/03/2024|C|B2|C||30.00|207.75 CR |Water|red";

INSTANTIATE_TEST_SUITE_P(Headers, LedgerViewPin,
                         ::testing::Values(PinCase{"AfDate", 0, DateColumn, AfDate},
                                           PinCase{"AfType", 0, TypeColumn, AfType},
                                           PinCase{"AfDocNo", 0, DocNoColumn, AfDocNo},
                                           PinCase{"AfStatus", 0, StatusColumn, AfStatus},
                                           PinCase{"AfDebit", 0, DebitColumn, AfDate},
                                           PinCase{"AfCredit", 0, CreditColumn, AfDate},
                                           PinCase{"AfBalance", 0, BalanceColumn, AfDate},
                                           PinCase{"AfDetail", 0, DetailColumn, AfDetail},
                                           PinCase{"EnDate", 1, DateColumn, EnDate},
                                           PinCase{"EnType", 1, TypeColumn, EnType},
                                           PinCase{"EnDocNo", 1, DocNoColumn, EnDocNo},
                                           PinCase{"EnStatus", 1, StatusColumn, EnStatus},
                                           PinCase{"EnDebit", 1, DebitColumn, EnDate},
                                           PinCase{"EnCredit", 1, CreditColumn, EnDate},
                                           PinCase{"EnBalance", 1, BalanceColumn, EnDate},
                                           PinCase{"EnDetail", 1, DetailColumn, EnDetail}),
                         CaseName());

} // namespace
