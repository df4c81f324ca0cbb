/*
 * Implements the account budget dialog. The constructor lays out the account, the year choice, the
 * income or expenditure choice, a total and twelve month fields, and the buttons. Form_Load reads
 * the account and the selected year's budget and names the months from the first month of the
 * financial year. Reading (read) is kept apart from showing (showYear), so WindowSteps::Reread can
 * refuse a read without touching the fields, and m_shownYear records the year the fields hold.
 * setAccNo must be called before the load, since every read and save uses m_accNo.
 */
#include "ledger/ui/frmAccountBudget.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/WindowSteps.h"
#include "ledger/budget/BudgetEntry.h"
#include "ledger/budget/BudgetYears.h"
#include "ledger/budget/YearlySpread.h"
#include "ledger/clsAccount.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmAccountBudget::frmAccountBudget(QWidget* parent) : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmAccountBudget"));
    setWindowTitle(QStringLiteral("Begroting|Budget"));
    setModal(true);
    auto* grid = new QGridLayout(this);

    QLabel* lblAcc = Controls::Label(this, "Label1", "Rekening Nr|Account No");
    m_txtAccno = Controls::ReadOnlyBox(this, "txtAccno");
    m_txtAccName = Controls::ReadOnlyBox(this, "txtAccName");
    grid->addWidget(lblAcc, 0, 0);
    grid->addWidget(m_txtAccno, 0, 1);
    grid->addWidget(m_txtAccName, 0, 2, 1, 2);

    auto* years = new QGroupBox(this);
    years->setObjectName(QStringLiteral("fraYear"));
    auto* yl = new QHBoxLayout(years);
    auto* yearGroup = new QButtonGroup(this);
    const char* yearCaptions[] = {"Vanjaar|This year", "Volgende jaar|Next Year", "Vorige jaar|Previous year"};
    // The button id of each option is its index: 0 this year, 1 next year, 2 previous year. This
    // is the same number selectedYear returns, read passes to BudgetEntry::Load, and m_shownYear
    // indexes.
    for (int i = 0; i < 3; ++i) {
        m_optYear[i] = Controls::Option(years, QStringLiteral("optYear_%1").arg(i), yearCaptions[i]);
        yearGroup->addButton(m_optYear[i], i);
        yl->addWidget(m_optYear[i]);
        connect(m_optYear[i], &QRadioButton::clicked, this, [this] { yearClick(); });
    }
    m_optYear[0]->setChecked(true);
    grid->addWidget(years, 1, 0, 1, 4);

    auto* kind = new QGroupBox(this);
    kind->setObjectName(QStringLiteral("fraKind"));
    auto* kl = new QHBoxLayout(kind);
    auto* kindGroup = new QButtonGroup(this);
    m_optIncome = Controls::Option(kind, "optIncome", "Inkomste|Income");
    m_optExpenditure = Controls::Option(kind, "optExpenditure", "Uitgawe|Expenditure");
    kindGroup->addButton(m_optIncome);
    kindGroup->addButton(m_optExpenditure);
    kl->addWidget(m_optIncome);
    kl->addWidget(m_optExpenditure);
    grid->addWidget(kind, 2, 0, 1, 4);

    // Index 0 is the total and 1 to 12 are the months of the financial year in order; each handler
    // captures its field's index.
    for (int i = 0; i <= 12; ++i) {
        m_amount[i] = new DDCalc(this);
        m_amount[i]->setObjectName(QStringLiteral("DDCAmount_%1").arg(i));
        m_amount[i]->setNumberFormat(QStringLiteral("0.00"));
        m_label2[i] = new QLabel(this);
        m_label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        connect(m_amount[i], &DDCalc::LostFocus, this, [this, i] { DDCAmount_LostFocus(i); });
        connect(m_amount[i], &DDCalc::KeyPress, this, [this, i](int key) { DDCAmount_KeyPress(i, key); });
    }
    m_label2[0]->setText(QStringLiteral("Totaal|Total"));
    QFont bold = m_label2[0]->font();
    bold.setBold(true);
    m_label2[0]->setFont(bold);
    grid->addWidget(m_label2[0], 3, 0);
    grid->addWidget(m_amount[0], 3, 1);
    // Two columns of six months.
    for (int m = 1; m <= 12; ++m) {
        // For example, month 6 lands in row 9, column 0, and month 7 starts the second column at
        // row 4, column 2.
        const int row = 4 + (m - 1) % 6;
        const int col = m <= 6 ? 0 : 2;
        grid->addWidget(m_label2[m], row, col);
        grid->addWidget(m_amount[m], row, col + 1);
    }

    auto* buttons = new QHBoxLayout;
    QPushButton* age = Controls::Button(this, "cmdAge", "Verouder|Age");
    QPushButton* cancel = Controls::Button(this, "cmdCancel", "Kanselleer|Cancel");
    QPushButton* post = Controls::Button(this, "cmdPost", "Stoor|Save");
    post->setDefault(true);
    buttons->addWidget(age);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(post);
    grid->addLayout(buttons, 10, 0, 1, 4);
    // Without the budgets right the figures can still be seen, but Age and Save cannot be pressed.
    age->setEnabled(BudgetYears::MayChangeBudgets());
    post->setEnabled(BudgetYears::MayChangeBudgets());
    connect(age, &QPushButton::clicked, this, [this] { cmdAge_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(post, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
}

void frmAccountBudget::Form_Load()
{
    LoadData();
    LoadMonthNames();
    modCommon::FixSize(this);
}

int frmAccountBudget::selectedYear() const
{
    if (m_optYear[2]->isChecked())
        return 2;
    // The previous year is tested first; when neither of the other options is checked, the answer
    // is 0, this year.
    return m_optYear[1]->isChecked() ? 1 : 0;
}

void frmAccountBudget::LoadData()
{
    showYear(read(selectedYear()));
}

frmAccountBudget::YearShown frmAccountBudget::read(int year) const
{
    // Both reads come before a field changes, so a refused read leaves the dialog as it was.
    clsAccount account;
    YearShown shown{.year = year};
    if (account.TFetch(m_accNo)) {
        shown.accNo = account.AccNo();
        shown.accName = account.AccName();
    }
    shown.budget = BudgetEntry::Load(m_accNo, year);
    return shown;
}

void frmAccountBudget::showYear(const YearShown& shown)
{
    m_txtAccno->setText(shown.accNo);
    m_txtAccName->setText(shown.accName);
    // Every field is zeroed first, so a year without a budget shows none of the figures of the
    // year shown before; the income or expenditure option is then left as it was.
    for (DDCalc* a : m_amount)
        a->setValue(Currency());
    if (shown.budget.found) {
        (shown.budget.income ? m_optIncome : m_optExpenditure)->setChecked(true);
        for (int i = 0; i <= 12; ++i)
            m_amount[i]->setValue(shown.budget.amounts[i]);
    }
    // Set only once the figures are on screen, so yearClick can put the option back on exactly
    // this year.
    m_shownYear = shown.year;
}

void frmAccountBudget::yearClick()
{
    // The figures shown keep their own year, so a save can never store them under another.
    reread({.putBack = [this] { m_optYear[m_shownYear]->setChecked(true); }, .window = this});
}

void frmAccountBudget::reread(const WindowSteps::Reread& step)
{
    // The year is taken when the step is built, so the year read is the one stored in YearShown
    // and later in m_shownYear.
    step([this, year = selectedYear()] { return read(year); }, [this](const YearShown& shown) { showYear(shown); });
}

void frmAccountBudget::LoadMonthNames()
{
    const int first = WorkCalendar.FirstMonthOfFinYear();
    for (int i = 1; i <= 12; ++i) {
        // Months run on from the financial year's first month and wrap around: with first month 3,
        // field 1 is month 3, field 10 is month 12 and field 11 is month 1.
        const int month = (first - 1 + i - 1) % 12 + 1;
        m_label2[i]->setText(WorkCalendar.MonthName(short(month), 0));
    }
}

void frmAccountBudget::DDCAmount_LostFocus(int index)
{
    // Leaving the total spreads it over the months through YearlySpread; leaving a month sums all
    // twelve into the total, so twelve months of 100.00 give 1,200.00.
    if (index == 0) {
        // Months typed one by one give way to the even spread whenever the total is left.
        const std::array<Currency, 12> months = YearlySpread(m_amount[0]->Value());
        for (int m = 1; m <= 12; ++m)
            m_amount[m]->setValue(months[m - 1]);
    } else {
        Currency sum;
        for (int m = 1; m <= 12; ++m)
            sum += m_amount[m]->Value();
        m_amount[0]->setValue(sum);
    }
}

void frmAccountBudget::DDCAmount_KeyPress(int index, int keyAscii)
{
    // Only Enter, key code 13, does anything here; every other key is left to the field.
    if (keyAscii != 13)
        return;
    // Enter takes the field's amount as leaving it would, and the cursor stays where it was.
    const int cursor = m_amount[index]->cursorPosition();
    DDCAmount_LostFocus(index);
    m_amount[index]->setCursorPosition(cursor);
}

void frmAccountBudget::cmdPost_Click()
{
    const int year = selectedYear();
    // Neither option is checked until a stored budget is shown or the user picks one, so the kind
    // is asked for before anything is written.
    if (!m_optIncome->isChecked() && !m_optExpenditure->isChecked()) {
        AppMessageBox.Show(txt("Dui aan of begroting vir Inkomste of Uitgawe is|Select Income or Expenditure"),
                           BoxCodes::Exclamation,
                           ProgramTitle());
        return;
    }
    // A field still being typed in (Save pressed from the keyboard) is taken as leaving it would
    // take it, so the store gets what the fields show and the total agrees with the months.
    for (int i = 0; i <= 12; ++i) {
        // A text that differs from the value in the field's own format is unfinished typing: a
        // value of 100 shows as 100.00, so a text of 150 is pending. The total is taken first, so
        // a spread it makes replaces the months' texts before they are compared.
        if (m_amount[i]->text() != vb::Format(m_amount[i]->Value(), m_amount[i]->NumberFormat())) {
            // A text that is no amount has been named; nothing is stored.
            if (!m_amount[i]->commitText())
                return;
            DDCAmount_LostFocus(i);
        }
    }
    BudgetEntry::Amounts amounts;
    for (int i = 0; i <= 12; ++i)
        amounts[i] = m_amount[i]->Value();
    // The kind comes only from the income option: when it is unchecked, the budget is stored as
    // expenditure.
    const Outcome saved = BudgetEntry::Save(m_accNo, year, amounts, m_optIncome->isChecked());
    // A refused save leaves the dialog open with the typed figures.
    if (!ShowOutcome(saved))
        return;
    AppMessageBox.Show(txt("Begroting gestoor|Budget saved"), BoxCodes::Information, ProgramTitle());
    accept();
}

void frmAccountBudget::cmdAge_Click()
{
    // Nothing is read again when the question is declined or the aging is refused.
    if (!SureQuestion::Ask() || !ShowOutcome(BudgetYears::AgeAccount(m_accNo)))
        return;
    // The fields still hold the year as it was before the aging: unread, the dialog closes
    // rather than let Save store them over the aged year.
    reread({.window = this, .closesWindow = true});
}
