/*
 * Shows one stored ledger transaction, read-only, and can write it back as a reversing
 * transaction. Form_Load builds the grid columns, reads the transaction by m_tNo through the
 * hidden snapshot DataControl, and copies the current record's header fields into the boxes. The
 * Debit and Credit cells are not bound to fields: both come from the signed Amount of each row.
 * Writing back asks for confirmation and a reason, builds the reversal through TransactionDetail,
 * saves it, and then closes the dialog with accept.
 */
#include "entry/ui/frmTransactionShow.h"

#include "entry/RunningBalance.h"
#include "entry/TransactionDetail.h"
#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/RowColors.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Column positions in the order SetupGrid declares them; the unbound fetch compares against these.
enum Column { AccNoColumn, NameColumn, DebitColumn, CreditColumn };

// The write-back reason is stored as the note of the reversal (at most this long).
constexpr int ReasonLength = 50;

} // namespace

frmTransactionShow::frmTransactionShow(QWidget* parent)
    : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmTransactionShow"));
    setWindowTitle(QStringLiteral("Transaksie Detail|Transaction Detail"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(520, 360);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("Frame1"));
    header->setFrameShape(QFrame::NoFrame);
    // Disabling the whole frame keeps every header box out of focus and editing, on top of each
    // box being read-only.
    header->setEnabled(false);
    auto* form = new QGridLayout(header);
    struct Box
    {
        const char* label;
        const char* name;
        Qt::Alignment alignment;
        QLineEdit** box;
    };
    const Box boxes[] = {{"Datum|Date", "txtDate", Qt::AlignCenter, &m_txtDate},
                         {"Tipe|Type", "txtType", Qt::AlignCenter, &m_txtType},
                         {"Dok Nr|Doc No", "txtDocNo", Qt::AlignLeft, &m_txtDocNo},
                         {"Status", "txtStatus", Qt::AlignCenter, &m_txtStatus},
                         {"Detail", "txtDetail", Qt::AlignLeft, &m_txtDetail},
                         {"Nota|Note", "txtNotes", Qt::AlignLeft, &m_txtNotes}};
    QPalette colours = palette();
    // The boxes use the inactive highlight colour as background and the normal background colour
    // as text, so the header reads as filled-in values.
    colours.setColor(QPalette::Base, palette().color(QPalette::Inactive, QPalette::Highlight));
    colours.setColor(QPalette::Text, palette().color(QPalette::Base));
    QFont bold = font();
    bold.setBold(true);
    int i = 0;
    for (const Box& b : boxes) {
        QLabel* label = Controls::Label(header, QStringLiteral("Label%1").arg(i + 1), b.label);
        QLineEdit* box = Controls::ReadOnlyBox(header, b.name);
        box->setAlignment(b.alignment | Qt::AlignVCenter);
        box->setFont(bold);
        box->setPalette(colours);
        *b.box = box;
        // Date, type, number and status side by side; detail and note across the width.
        const int row = i < 4 ? 0 : i - 3;
        const int col = i < 4 ? 2 * i : 0;
        form->addWidget(label, row * 2, col);
        form->addWidget(box, row * 2 + 1, col, 1, i < 4 ? 2 : 8);
        ++i;
    }

    m_data = Controls::HiddenData(this, "datTrans", dbOpenSnapshot);
    m_grid = Controls::Grid(this, "TDBGrid", m_data);

    m_cmdWriteBack = Controls::Button(this, "cmdWriteBack", "Skryf terug|Write back");
    m_cmdOK = Controls::Button(this, "cmdOK", "Maak toe|Close");
    // The detail is for looking: Enter closes it; writing back takes a click of its own.
    m_cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdWriteBack);
    buttons->addWidget(m_cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdWriteBack, &QPushButton::clicked, this, &frmTransactionShow::cmdWriteBack_Click);
}

frmTransactionShow::~frmTransactionShow() = default;

void frmTransactionShow::Form_Load()
{
    SetupGrid();
    modCommon::FixSize(this);
    // Nothing read, nothing to write back: refused, the form kit says so once and closes the
    // detail, and the ledger view beneath reads nothing again.
    m_cmdWriteBack->hide();
    Setupdata();
    // Shown only when the transaction has no status; any status keeps write-back unavailable.
    m_cmdWriteBack->setVisible(m_txtStatus->text().isEmpty());
}

void frmTransactionShow::SetupGrid()
{
    // The format has an empty negative and an empty zero section, so only positive values print.
    // The fetch below always hands over a positive value or an empty string.
    const QString amount = QStringLiteral("0.00;;");
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    m_grid->setColumns({{txt("Rekening nr|Account no"), QStringLiteral("AccNo"), Qt::AlignLeft | Qt::AlignVCenter,
                         {}, {}, true, false, 90},
                        {txt("Naam|Name"), QStringLiteral("AccName"), Qt::AlignLeft | Qt::AlignVCenter, {}, {},
                         true, false, 200},
                        {txt("Debiet|Debit"), QString(), right, amount, {}, true, false, 90},
                        {txt("Krediet|Credit"), QString(), right, amount, {}, true, false, 90}});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setRowColors(RowColorA, RowColorB);
    // A row's signed Amount picks its column. For example, Amount -150.00 gives Credit 150.00 and
    // a blank Debit, while a zero amount leaves both blank.
    m_grid->setUnboundColumnFetch([this](int row, int column) -> QVariant {
        const Currency v = RunningBalance::AmountOf(m_data->model()->value(row, QStringLiteral("Amount")));
        if ((column == DebitColumn && v > Currency()) || (column == CreditColumn && v < Currency()))
            return QVariant::fromValue(v.abs());
        return QString();
    });
}

void frmTransactionShow::Setupdata()
{
    m_data->setDatabaseName(MainDatabase->Name());
    // The query is bound to m_tNo, so setTNo must be called before the dialog loads.
    m_data->setRecordSource(TransactionDetail::Query(), TransactionDetail::Parameters(m_tNo));
    m_data->Refresh();
    showHeader();
}

void frmTransactionShow::showHeader()
{
    // Values come from the DataControl's current record, the one Refresh left it on.
    auto field = [this](const char* name) { return m_data->Value(QString::fromLatin1(name)); };
    const QVariant date = field("TDate");
    // A null date shows as an empty box rather than a formatted null.
    m_txtDate->setText(date.isNull() ? QString() : vb::Format(date, QStringLiteral("Short Date")));
    m_txtType->setText(field("TType").toString());
    m_txtDocNo->setText(field("DocNo").toString());
    m_txtStatus->setText(field("Status").toString());
    m_txtDetail->setText(field("TDetail").toString());
    m_txtNotes->setText(field("Notes").toString());
}

void frmTransactionShow::cmdWriteBack_Click()
{
    if (!SureQuestion::Ask(SureQuestion::AreYouSureUnmarked))
        return;
    // The reason is capped at ReasonLength characters, the most the reversal's note takes.
    const QString reason = AppInputBox.Show(txt("Rede vir terugskrywing|Reason for writeback"), ReasonLength,
                                            QString(), ProgramTitle());
    // The user has already said Yes: a cancelled reason box is an empty note, not a change of mind.
    clsTransaction reversal;
    try {
        // A false return stops here without a message from this dialog, and nothing is saved.
        if (!TransactionDetail::BuildReversal(m_tNo, reason, reversal))
            return;
    } catch (const DaoError& e) {
        // A read refused by the database stops the write-back before anything is built or saved.
        WindowSteps::ShowEngineError(e);
        return;
    }
    // A refused save has said why; the detail stays open to try again or close.
    const Outcome saved = reversal.Save();
    if (!ShowOutcome(saved))
        return;
    AppMessageBox.Show(txt("Transaksie teruggeskryf|Transaction written back"), BoxCodes::Information,
                       ProgramTitle());
    // Accepting closes the detail once the reversal is stored and the user has been told.
    accept();
}
