/*
 * The reconciliation window for one bank account, with a single open window at a time kept in
 * s_instance. The constructor builds two pages, the statement and the ticking list, whose hidden
 * tab bar leaves Previous and Next as the only way between them. Form_Load sets up the controls,
 * puts waiting reports in place, loads the account's items through m_recon and fills the list.
 * Next reads the list and checks the opening balance before it shows the ticking page, and each
 * tick then works out the difference and the light again. Completion draws the report, prepares
 * its file, completes through m_recon and then shows a preview. Every close passes through
 * readyToClose, and the window's own boxes are counted so that focusWindowChanged can tell a real
 * return to the window, which queues Warning.
 */
#include "entry/ui/frmRecon.h"

#include "entry/LedgerViewRules.h"
#include "entry/ReconRecovery.h"
#include "entry/ReconReport.h"
#include "entry/ReconReportFile.h"
#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/DiscardQuestion.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "foundation/preview/frmReport.h"
#include "foundation/printout/Printout.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/report/ReportFile.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/amount/DDCalc.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A QPointer turns null once the window is deleted after its close, and readyToClose clears it
// even earlier, so Open and Instance never hand back a window that has gone.
QPointer<frmRecon> s_instance;

// Joins the parts of a message so that each part stands on a line of its own in the box.
const QString CrLf = QStringLiteral("\r\n");

// The window's own boxes: an engine error is told as the window's other warnings are.
const EngineError::Box OwnErrorBox{.style = BoxCodes::Exclamation};

// Counts one of the window's own boxes while it is up: its coming and going is no return to the
// window.
class OwnBox
{
public:
    // ++count yields count itself, so m_count binds to the caller's counter and not to a copy. The
    // counter rises for as long as this object lives.
    explicit OwnBox(int& count)
        : m_count(++count)
    {
    }
    // Drops the counter again when the box's scope ends, whether it ends by a return or by an
    // exception.
    ~OwnBox() { --m_count; }
    // Not copyable, so each raise of the counter is matched by exactly one drop.
    OwnBox(const OwnBox&) = delete;
    OwnBox& operator=(const OwnBox&) = delete;

private:
    int& m_count;
};

// The light's pictures by key, as the form's image list holds them.
QPixmap lightPicture(const QString& key)
{
    // "Green" and "Amber" get their own colours, and any other key, "Red" included, draws the red
    // light.
    const QColor colour = key == QLatin1String("Green") ? QColor(0, 170, 0)
                          : key == QLatin1String("Amber") ? QColor(255, 170, 0)
                                                          : QColor(210, 0, 0);
    // A 32 by 32 transparent picture with the circle inset by 2 pixels on each side, so the
    // antialiased edge and the 1-pixel pen stay inside it.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    return picture;
}

// An amount's DR and CR options, made in a frame of their own so each pair is a group from the
// start: options that ever shared a parent clear each other's selection.
struct Sides
{
    QFrame* frame;
    QRadioButton* debit;
    QRadioButton* credit;
};

// Returns the frame together with both options, labelled DT|DR and KT|CR. Neither option is
// checked here, so the caller chooses the default.
Sides sideFrame(QWidget* parent, const char* debitName, const char* creditName)
{
    auto* frame = new QFrame(parent);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    const Sides sides{frame, Controls::Option(frame, debitName, "DT|DR"), Controls::Option(frame, creditName, "KT|CR")};
    row->addWidget(sides.debit);
    row->addWidget(sides.credit);
    row->addStretch(1);
    return sides;
}

} // namespace

// The same account only brings the open window forward, while another account also gets the
// message. In both cases the existing window is returned and no new one is made.
frmRecon* frmRecon::Open(const QString& accNo, QWidget* parent)
{
    if (s_instance) {
        // One reconciliation at a time: another account waits until this one is done.
        if (s_instance->AccNo() != accNo)
            AppMessageBox.Show(txt("Voltooi of kanselleer eers die rekonsiliasie van rekening %1|First complete or "
                                   "cancel the reconciliation of account %1")
                                   .arg(s_instance->AccNo()),
                               BoxCodes::Exclamation);
        s_instance->raise();
        s_instance->activateWindow();
        return s_instance;
    }
    // The instance is recorded before the window is shown, so Instance() already finds it while
    // the first showing runs.
    auto* form = new frmRecon(accNo, parent);
    s_instance = form;
    form->show();
    return form;
}

frmRecon* frmRecon::Instance()
{
    return s_instance;
}

// Only widgets and connections are made here, and nothing is read from the database until
// Form_Load runs.
frmRecon::frmRecon(const QString& accNo, QWidget* parent)
    : Form<QDialog>(parent)
    , m_recon(accNo)
{
    setObjectName(QStringLiteral("frmRecon"));
    setWindowTitle(QStringLiteral("Bankrekonsilliasie|Bank reconcilliation"));
    // Title and close button only, with no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window is deleted after its close, which also sets s_instance to null.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(644, 510);

    m_SSTab = new QTabWidget(this);
    m_SSTab->setObjectName(QStringLiteral("SSTab"));
    // With the bar hidden, the pages change only through setCurrentIndex from the buttons, Warning
    // and SetupControls.
    m_SSTab->tabBar()->hide();

    // Page 0: the statement.
    auto* page0 = new QWidget(m_SSTab);
    auto* frame = new QFrame(page0);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* fields = new QGridLayout(frame);
    m_txtStatementNo = new QLineEdit(frame);
    m_txtStatementNo->setObjectName(QStringLiteral("txtStatementNo"));
    m_DTDate = new DateField(frame);
    m_DTDate->setObjectName(QStringLiteral("DTDate"));
    m_DDCOpen = new DDCalc(frame);
    m_DDCOpen->setObjectName(QStringLiteral("DDCOpen"));
    m_DDCClose = new DDCalc(frame);
    m_DDCClose->setObjectName(QStringLiteral("DDCClose"));
    const Sides openSides = sideFrame(frame, "optDROpen", "optCROpen");
    const Sides closeSides = sideFrame(frame, "optDRClose", "optCRClose");
    m_optDROpen = openSides.debit;
    m_optCROpen = openSides.credit;
    m_optDRClose = closeSides.debit;
    m_optCRClose = closeSides.credit;
    // Both balances start on the debit side, so an amount typed without a choice stays positive.
    m_optDROpen->setChecked(true);
    m_optDRClose->setChecked(true);
    fields->addWidget(Controls::Label(frame, "Label1", "Staat nr|Statement no"), 0, 0);
    fields->addWidget(m_txtStatementNo, 0, 1);
    fields->addWidget(Controls::Label(frame, "Label2_0", "Staat datum|Statement date"), 1, 0);
    fields->addWidget(m_DTDate, 1, 1);
    fields->addWidget(Controls::Label(frame, "Label2_1", "Opening saldo op bankstaat|Starting balance on bank statement"), 2, 0);
    fields->addWidget(m_DDCOpen, 2, 1);
    fields->addWidget(openSides.frame, 2, 2);
    fields->addWidget(Controls::Label(frame, "Label2_2", "Sluiting saldo op bankstaat|Closing balance on bankstaement"), 3, 0);
    fields->addWidget(m_DDCClose, 3, 1);
    fields->addWidget(closeSides.frame, 3, 2);
    fields->setColumnStretch(3, 1);
    fields->setRowStretch(4, 1);
    auto* page0Layout = new QVBoxLayout(page0);
    page0Layout->addWidget(frame);
    m_SSTab->addTab(page0, QString());

    // Page 1: the lines to tick, the difference and the light.
    auto* page1 = new QWidget(m_SSTab);
    m_Label4 = Controls::Label(page1, "Label4", "");
    QFont bold = m_Label4->font();
    bold.setBold(true);
    m_Label4->setFont(bold);
    m_datMark = Controls::HiddenData(page1, "datMark", dbOpenDynaset);
    m_TDBGMark = Controls::Grid(page1, "TDBGMark", m_datMark);
    m_Label5 = Controls::Label(page1, "Label5", "Verskil|Difference");
    m_txtDifference = new QLineEdit(QStringLiteral("0.00"), page1);
    m_txtDifference->setObjectName(QStringLiteral("txtDifference"));
    m_txtDifference->setReadOnly(true);
    m_txtDifference->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtDifference->setFont(bold);
    m_txtDifference->setStyleSheet(QStringLiteral("QLineEdit { color: yellow; background: #000080; }"));
    m_txtDifference->setFixedWidth(120);
    // The page keeps its layout while the difference is hidden.
    for (QWidget* w : {static_cast<QWidget*>(m_Label5), static_cast<QWidget*>(m_txtDifference)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    m_Image1 = new QLabel(page1);
    m_Image1->setObjectName(QStringLiteral("Image1"));
    auto* page1Layout = new QGridLayout(page1);
    page1Layout->addWidget(m_Label4, 0, 0, 1, 3);
    page1Layout->addWidget(m_TDBGMark, 1, 0, 2, 2);
    page1Layout->addWidget(m_Image1, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    auto* difference = new QHBoxLayout;
    difference->addStretch(1);
    difference->addWidget(m_Label5);
    difference->addWidget(m_txtDifference);
    page1Layout->addLayout(difference, 3, 0, 1, 3);
    page1Layout->setRowStretch(2, 1);
    page1Layout->setColumnStretch(0, 1);
    m_SSTab->addTab(page1, QString());

    m_cmdCancel = Controls::Button(this, "cmdCancel", "Kanselleer|Cancel");
    m_cmdPrev = Controls::Button(this, "cmdPrev", "<< Vorige|<< Previous");
    m_cmdNext = Controls::Button(this, "cmdNext", "Volgende >>|Next >>");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdCancel);
    buttons->addWidget(m_cmdPrev);
    buttons->addWidget(m_cmdNext);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_SSTab, 1);
    layout->addLayout(buttons);

    // Cancel is the user's own word to drop the statement: it is not asked about again.
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { closeQuietly(); });
    connect(m_cmdPrev, &QPushButton::clicked, this, &frmRecon::cmdPrev_Click);
    connect(m_cmdNext, &QPushButton::clicked, this, &frmRecon::cmdNext_Click);
    // Leaving an amount field or clicking either of its options gives the amount the sign of its
    // side. For example, 150.00 with CR checked becomes -150.00, and clicking DR afterwards makes
    // it 150.00 again.
    connect(m_DDCOpen, &DDCalc::LostFocus, this, [this] { sideOf(m_DDCOpen, m_optDROpen); });
    connect(m_DDCClose, &DDCalc::LostFocus, this, [this] { sideOf(m_DDCClose, m_optDRClose); });
    for (QRadioButton* o : {m_optDROpen, m_optCROpen})
        connect(o, &QRadioButton::clicked, this, [this] { sideOf(m_DDCOpen, m_optDROpen); });
    for (QRadioButton* o : {m_optDRClose, m_optCRClose})
        connect(o, &QRadioButton::clicked, this, [this] { sideOf(m_DDCClose, m_optDRClose); });
    connect(m_TDBGMark, &DataGrid::DblClick, this, &frmRecon::tick);
    connect(m_TDBGMark, &DataGrid::HeadClick, this, &frmRecon::headClick);
    // Every change of the program's focus window comes here, including changes to windows this
    // form does not own.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &frmRecon::focusWindowChanged);
}

frmRecon::~frmRecon() = default;

// Without a database only the controls and the grid are set up. After a refused load or an engine
// error in the read, m_loadedStatement stays empty, so the close does not ask about typing.
void frmRecon::Form_Load()
{
    SetupControls();
    SetupGrid();
    if (!MainDatabase)
        return;
    modCommon::FitToColumn(m_txtStatementNo, QStringLiteral("Accounts"), QStringLiteral("LastStatementNo"));
    // A non-empty answer names reports still waiting, and it is shown as a warning before the load
    // goes on.
    const QString waiting = ReconRecovery::PutReportsInPlace(ReconRecovery::RaiseError);
    if (!waiting.isEmpty())
        box(waiting, BoxCodes::Exclamation);
    if (!LoadPrevTrans())
        return;
    fillList(Reconciliation::DateOrder());
    // Taken only after the list is filled, so its four entries mark a load that finished whole.
    m_loadedStatement = statementState();
}

// The values are compared as strings, the date in ISO form, so any change in any of the four
// fields makes the state differ.
QStringList frmRecon::statementState() const
{
    return {m_txtStatementNo->text(), m_DTDate->Value().toString(Qt::ISODate), m_DDCOpen->Value().toString(),
            m_DDCClose->Value().toString()};
}

// readyToClose reads the flag and skips the question about discarding the typing.
void frmRecon::closeQuietly()
{
    m_quietClose = true;
    close();
}

void frmRecon::SetupControls()
{
    const QString format = LedgerViewRules::BalanceFormat();
    m_DDCOpen->setNumberFormat(format);
    m_DDCClose->setNumberFormat(format);
    // The statement date starts at today's date as ProgramServices reports it.
    m_DTDate->setValue(ProgramServices::now().date());
    m_Label4->setText(txt("Merk items af wat op staat verskyn deur op die transaksie te dubbel-klik|"
                          "Check items appearing on statement by double-clicking on the transaction"));
    // The window always begins on the statement page, with the red light.
    m_SSTab->setCurrentIndex(0);
    setLight(QStringLiteral("Red"));
}

void frmRecon::SetupGrid()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    m_TDBGMark->setColumns({{txt("Status"), QStringLiteral("Status"), centre, {}, {}, true, false, 50},
                            {txt("Datum|Date"), QStringLiteral("TDate"), centre, QStringLiteral("Short Date"), {}, true, false, 80},
                            {txt("Dok nr|Doc No"), QStringLiteral("DocNo"), left, {}, {}, true, false, 70},
                            {txt("Tipe|Type"), QStringLiteral("TType"), centre, {}, {}, true, false, 40},
                            {txt("Detail|Detail"), QStringLiteral("TDetail"), left, {}, {}, true, false, 200},
                            {txt("Bedrag|Amount"), QStringLiteral("Amount"), Qt::AlignRight | Qt::AlignVCenter,
                             LedgerViewRules::BalanceFormat(), {}, true, false, 0}});
    Controls::PresentList(*m_TDBGMark);
}

bool frmRecon::LoadPrevTrans()
{
    // An engine error let the account go with the failed copy: it goes to the form kit, which
    // tells it once and closes the window, never left working on an account it no longer holds.
    if (m_recon.LoadPrevTrans())
        return true;
    // Another reconciliation has the account: this window touches nothing and goes.
    box(Reconciliation::ReconciledElsewhere(AccNo()), BoxCodes::Exclamation);
    // The account is not held, so the window leaves without cleanup questions and without Warning,
    // both of which check the refusal.
    goWithoutTheAccount();
    return false;
}

void frmRecon::goWithoutTheAccount()
{
    m_refused = true;
    // Queued so that the close runs after the load has returned, not in the middle of it.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Hands the typed date to m_recon. Every read that depends on the statement date calls this first,
// StartBalance excepted.
void frmRecon::syncStatement()
{
    m_recon.setStatementDate(m_DTDate->Value());
}

WindowSteps::Reread frmRecon::reread()
{
    return {.box = OwnErrorBox, .window = this};
}

bool frmRecon::Setupdata(const QString& sOrder)
{
    // Held for the whole read, so an error box it raises does not count as leaving the window.
    const OwnBox own(m_ownBoxes);
    // The bool is the Reread's answer, and a false answer leaves the list as it was.
    return reread()([&] { fillList(sOrder); });
}

void frmRecon::fillList(const QString& sOrder)
{
    syncStatement();
    m_datMark->setDatabaseName(MainDatabase->Name());
    // The parameters are read after syncStatement, so they carry the date that is typed now.
    m_datMark->setRecordSource(Reconciliation::ListQuery(sOrder), m_recon.ListParameters());
    m_datMark->Refresh();
    // The grid is refreshed after its data, so it shows the rows just read.
    m_TDBGMark->Refresh();
}

Currency frmRecon::CurrentBalance()
{
    syncStatement();
    return m_recon.CurrentBalance();
}

Currency frmRecon::FullCurrentBalance()
{
    syncStatement();
    return m_recon.FullCurrentBalance();
}

Currency frmRecon::StartBalance()
{
    return m_recon.StartBalance();
}

Currency frmRecon::UnCleared()
{
    syncStatement();
    return m_recon.UnCleared();
}

// For example, if m_recon reports a difference of 25.00 for the closing balance, 25.00 is shown
// with the red light and Next is off. A difference of 0.00 hides the figure, lights green and
// enables Next.
void frmRecon::CalcDifference()
{
    syncStatement();
    const OwnBox own(m_ownBoxes);
    std::optional<Currency> difference;
    // The second callable runs only when the read succeeds, so a failed read leaves difference
    // empty.
    reread()([&] { return m_recon.Difference(m_DDCClose->Value()); }, [&](Currency read) { difference = read; });
    // Unread, the difference shown is no longer the books': shown unknown, and nothing can be
    // completed on it until it is read again (a tick, or back to the statement and forward).
    m_txtDifference->setText(difference ? difference->toString() : QString());
    const bool agrees = difference && difference->isZero();
    setLight(agrees ? QStringLiteral("Green") : QStringLiteral("Red"));
    m_Label5->setVisible(!agrees);
    m_txtDifference->setVisible(!agrees);
    m_cmdNext->setEnabled(agrees);
}

void frmRecon::setLight(const QString& key)
{
    m_Image1->setPixmap(lightPicture(key));
    // The key is also kept as a property, so the light's state can be read back from the label.
    m_Image1->setProperty("Picture", key);
}

void frmRecon::sideOf(DDCalc* field, const QRadioButton* debit)
{
    // Only the size of the amount is kept, and the checked option decides its sign.
    const Currency value = field->Value().abs();
    field->setValue(debit->isChecked() ? value : -value);
}

void frmRecon::tick()
{
    // Nothing to tick without a current row.
    if (m_datMark->RecordCount() == 0 || m_TDBGMark->Row() < 0)
        return;
    try {
        // The new status is derived from the current row's text in the status column and written
        // back to the Status field.
        m_TDBGMark->UpdateField(QStringLiteral("Status"), Reconciliation::ToggledStatus(m_TDBGMark->Text(Reconciliation::StatusColumn)));
    } catch (const DaoError& e) {
        // A failed write leaves the difference as it was, because the return skips CalcDifference.
        box(e);
        return;
    }
    CalcDifference();
}

void frmRecon::headClick(int column)
{
    // Columns without a sort order are ignored, and a sortable one reads the list again in that
    // order.
    if (const std::optional<QString> order = Reconciliation::SortOrder(column))
        Setupdata(*order);
}

// On the statement page a single click reads the list, checks the opening balance, moves to page 1
// and then falls into the second block, which turns the caption into Complete. The next click
// therefore completes, but only while CalcDifference keeps the button enabled, that is at a zero
// difference.
void frmRecon::cmdNext_Click()
{
    // Enabled here in advance, but the CalcDifference on page 1 may disable Next again.
    m_cmdNext->setEnabled(true);
    m_cmdPrev->setEnabled(true);
    if (m_SSTab->currentIndex() == 0) {
        if (!Setupdata(Reconciliation::DateOrder()))
            return;
        std::optional<QString> refused;
        try {
            refused = m_recon.OpeningBalanceMessage(m_DDCOpen->Value());
        } catch (const DaoError& e) {
            box(e);
            return;
        }
        // A non-empty message from m_recon refuses the opening balance and keeps the statement
        // page open.
        if (refused) {
            box(*refused, BoxCodes::Exclamation);
            return;
        }
        m_SSTab->setCurrentIndex(1);
        m_cmdNext->setText(txt("Volgende|Next"));
        CalcDifference();
    }
    if (m_SSTab->currentIndex() == 1) {
        if (m_cmdNext->text() == txt("Volgende|Next"))
            m_cmdNext->setText(txt("Voltooi|Complete"));
        else if (CompleteRecon())
            closeQuietly();
    }
}

// Resets the caption, so the next Next from the statement page reads the list and checks the
// opening balance again.
void frmRecon::cmdPrev_Click()
{
    m_cmdNext->setText(txt("Volgende|Next"));
    m_cmdPrev->setEnabled(false);
    m_cmdNext->setEnabled(true);
    m_SSTab->setCurrentIndex(0);
}

// Runs on a return to the window. It is skipped when the account was never held.
void frmRecon::Warning()
{
    if (m_refused || LoadRefused())
        return;
    QString question;
    try {
        question = m_recon.WarningText();
    } catch (const DaoError& e) {
        box(e);
        return;
    }
    // No drops the reconciliation without the discard question, while Yes sends the user back to
    // the statement page to go forward again.
    if (box(question, BoxCodes::YesNoQuestion) == BoxCodes::No) {
        closeQuietly();
        return;
    }
    m_SSTab->setCurrentIndex(0);
    m_cmdPrev->setEnabled(false);
    m_cmdNext->setEnabled(true);
}

// m_returnPending starts true, so the first focus on this window after the load also queues
// Warning.
void frmRecon::focusWindowChanged(QWindow* window)
{
    // The window's own message boxes come and go without counting as a return.
    if (!window || m_ownBoxes > 0 || !Loaded())
        return;
    QWindow* own = windowHandle();
    if (window == own) {
        if (m_returnPending) {
            m_returnPending = false;
            // Queued so that the question is asked after the focus change has finished.
            QMetaObject::invokeMethod(this, &frmRecon::Warning, Qt::QueuedConnection);
        }
        return;
    }
    // Windows opened on top of this one, such as its own dialogs, are not counted as another
    // window of the program.
    for (QWindow* w = window->transientParent(); w; w = w->transientParent()) {
        if (w == own)
            return;
    }
    // Focus went to some other window of the program, so the next return asks again.
    m_returnPending = true;
}

// Each box overload holds an OwnBox while its box is up.
int frmRecon::box(const QString& prompt, int style)
{
    const OwnBox own(m_ownBoxes);
    return AppMessageBox.Show(prompt, style);
}

void frmRecon::box(const DaoError& error, const QString& lead)
{
    const OwnBox own(m_ownBoxes);
    EngineError::Box style = OwnErrorBox;
    style.lead = lead;
    WindowSteps::ShowEngineError(error, style);
}

void frmRecon::box(const Outcome& outcome)
{
    const OwnBox own(m_ownBoxes);
    ShowOutcome(outcome);
}

// A new Printout replaces any earlier one. Engine errors from the drawing go to the caller, and
// CompleteRecon catches them.
void frmRecon::PrintReport()
{
    syncStatement();
    m_report = std::make_unique<Printout>();
    ReconReport::Draw(*m_report, {AccNo(), m_recon.StatementDate(), m_DDCOpen->Value(), m_DDCClose->Value(),
                                  m_recon.CurrentBalance(), WorkCalendar.CurrentDate()});
}

bool frmRecon::CompleteRecon()
{
    const QString notCompleted = txt("Rekonsiliasie nie voltooi nie|Reconciliation not completed");
    // The report's file is named after the account: only a plain account number may name it.
    if (!ReconReport::IsReportAccNo(AccNo())) {
        box(notCompleted + CrLf + AccNo(), BoxCodes::Exclamation);
        return false;
    }
    syncStatement();
    // A statement date that is no date reconciles nothing under another date.
    if (!m_recon.StatementDate().isValid()) {
        box(notCompleted + CrLf + txt("Ongeldige datum|Invalid date"), BoxCodes::Exclamation);
        return false;
    }
    try {
        PrintReport();
    } catch (const DaoError& e) {
        // Each failure below drops the drawn report and returns false, which keeps the window
        // open.
        m_report.reset();
        box(e, notCompleted + CrLf);
        return false;
    }
    const QString cannotSave = txt("Kan nie verslag stoor nie|Cannot save report");
    // The report is written whole before anything is stored, and put in place with the
    // completion; saved before the pages are numbered, so a reprint shows none.
    ReconReportFile report(ProgramServices::programFolder(), ReconReport::FileName(m_recon.StatementDate(), AccNo()));
    if (!report.Prepare(ReportFile::toBytes(m_report->vp().Document()))) {
        m_report.reset();
        box(notCompleted + CrLf + cannotSave + CrLf + report.ErrorString(), BoxCodes::Exclamation);
        return false;
    }
    const Reconciliation::Outcome outcome =
        m_recon.Complete(m_txtStatementNo->text(), m_DDCClose->Value(), [&report] { report.Record(); });
    if (!outcome.completed) {
        m_report.reset();
        // The account's refusal, if there is one, is told first, followed by the not-completed
        // message with any error text.
        box(outcome.accountRefusal);
        box(outcome.error.isEmpty() ? notCompleted : notCompleted + CrLf + outcome.error, BoxCodes::Exclamation);
        return false;
    }
    // A failure here does not undo the completion. The method still returns true, and only a
    // message tells of the file that was not put in place.
    const bool inPlace = report.PutInPlace();
    // Shown without waiting: the preview stays open after this window closes.
    auto* preview = new frmReport(m_report->Finish());
    m_report.reset();
    preview->ShowModeless();
    if (!inPlace)
        box(cannotSave + CrLf + report.ErrorString(), BoxCodes::Exclamation);
    box(txt("Rekonsiliasie voltooi|Reconsiliation complete"), BoxCodes::Information);
    return true;
}

// Without a database there is nothing to release.
void frmRecon::CleanUp()
{
    if (!MainDatabase)
        return;
    try {
        m_recon.CleanUp();
    } catch (const DaoError& e) {
        // The account goes all the same, and the next load of it deletes what is left. After a
        // refused load the file's state was told already.
        if (LoadRefused())
            EngineError::EndIfDamaged(QStringLiteral("frmRecon.CleanUp"), e);
        else
            box(e);
    }
}

// Returns false only when the user keeps the window after the discard question. m_cleanedUp keeps
// CleanUp to a single run when more than one close path passes through here.
bool frmRecon::readyToClose()
{
    // The statement is stored only by the completion: closed otherwise (its close box, Escape,
    // the program closing its windows), what was typed on it is asked about first.
    if (!m_cleanedUp && !m_quietClose && !m_loadedStatement.isEmpty() && statementState() != m_loadedStatement) {
        const OwnBox own(m_ownBoxes);
        if (!MayDiscardTyping())
            return false;
    }
    if (!m_cleanedUp) {
        m_cleanedUp = true;
        CleanUp();
    }
    // A closed reconciliation no longer holds the account, even before it is deleted.
    if (s_instance == this)
        s_instance = nullptr;
    return true;
}

void frmRecon::closeEvent(QCloseEvent* event)
{
    if (!readyToClose()) {
        // An ignored event leaves the window open with its account still held.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// When readyToClose returns false the dialog is not rejected and stays open.
void frmRecon::reject()
{
    if (readyToClose())
        Form<QDialog>::reject();
}
