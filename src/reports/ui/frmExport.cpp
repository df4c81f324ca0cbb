/*
 * A two-page dialog that writes transaction lines to a CSV file. On page fra0 the user copies
 * field captions from lstFrom into lstTo, and each copy keeps its source row as Qt::UserRole; that
 * row is the field's number in CsvExport order. Page fra1 takes the dates, all accounts or one,
 * and the file name. cmdNext moves to page fra1 and takes the Finish caption; from then on its
 * click runs ExportFile inside ReportRun::Run, which puts up any thrown error. cmdPrev goes back
 * and puts the ">" caption back, so a Finish caption always means page fra1 is showing.
 */
#include "reports/ui/frmExport.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/FormServices.h"
#include "ledger/ui/frmPickAccount.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"
#include "platform/widgets/DateField.h"
#include "reports/ui/ReportRun.h"
#include "reports/export/CsvExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Controls::Named;

// A box the window fills and the user cannot type in; it shows the window's colour, not the
// white of a box that takes typing.
QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    // Only the Base role is changed, so the text keeps the control's own colours.
    QLineEdit* box = Controls::ReadOnlyBox(parent, name);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    return box;
}

// Both sets and tests cmdNext's caption through txt, so the button's text is what tells page fra1
// apart; both uses must keep this one string.
const char* const FinishCaption = "Gaan voort|Finish";

} // namespace

frmExport::frmExport(QWidget* parent) : Form<QDialog>(parent)
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Uitvoer|Export"));
    auto* layout = new QVBoxLayout(this);
    // Index 0 is the fields page and index 1 the transactions page; cmdNext_Click and
    // cmdPrev_Click show and hide them by these indices.
    m_fra[0] = buildFieldsPage();
    m_fra[1] = buildTransactionsPage();
    layout->addWidget(m_fra[0]);
    layout->addWidget(m_fra[1]);
    // The dialog opens on the fields page, which is why cmdPrev starts disabled just below.
    m_fra[1]->hide();

    auto* buttons = new QHBoxLayout;
    m_cmdPrev = Named(new QPushButton(QStringLiteral("<"), this), "cmdPrev");
    m_cmdNext = Named(new QPushButton(QStringLiteral(">"), this), "cmdNext");
    auto* close = Named(new QPushButton(QStringLiteral("Maak toe|Close"), this), "cmdClose");
    m_cmdPrev->setEnabled(false);
    // Enter presses Next, or Finish once the second page shows.
    m_cmdNext->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_cmdPrev);
    buttons->addWidget(m_cmdNext);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_cmdPrev, &QPushButton::clicked, this, &frmExport::cmdPrev_Click);
    connect(m_cmdNext, &QPushButton::clicked, this, &frmExport::cmdNext_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    resize(560, 380);
    LoadForm();
}

void frmExport::Form_Load()
{
    PopulateList();
    // Both dates start on today, so the period is a single day until the user changes it.
    m_dtFrom->setDate(WorkCalendar.CurrentDate());
    m_dtTo->setDate(WorkCalendar.CurrentDate());
    modCommon::FixSize(this);
}

QGroupBox* frmExport::buildFieldsPage()
{
    auto* frame = Named(new QGroupBox(QStringLiteral("Velde om uit te voer|Fields to Export"), this), "fra0");
    auto* grid = new QHBoxLayout(frame);
    m_lstFrom = Named(new QListWidget(frame), "lstFrom");
    m_lstTo = Named(new QListWidget(frame), "lstTo");
    auto* picks = new QVBoxLayout;
    picks->addStretch();
    const char* captions[] = {">", ">>", "<", "<<"};
    // The button's index is its command in cmdPic_Click: 0 adds one field, 1 adds all, 2 removes
    // one, 3 clears the chosen list.
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = Controls::Button(frame, QStringLiteral("cmdPic%1").arg(i), captions[i]);
        picks->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdPic_Click(i); });
    }
    picks->addStretch();
    grid->addWidget(m_lstFrom);
    grid->addLayout(picks);
    grid->addWidget(m_lstTo);
    // A double-click does what the matching arrow button does: it adds from lstFrom and removes
    // from lstTo.
    connect(m_lstFrom, &QListWidget::itemDoubleClicked, this, [this] { cmdPic_Click(0); });
    connect(m_lstTo, &QListWidget::itemDoubleClicked, this, [this] { cmdPic_Click(2); });
    return frame;
}

QGroupBox* frmExport::buildTransactionsPage()
{
    auto* frame = Named(new QGroupBox(QStringLiteral("Transaksies om uit te voer|Transactions to Export"), this), "fra1");
    auto* grid = new QGridLayout(frame);
    m_dtFrom = Controls::DatePicker(frame, "dtFrom");
    m_dtTo = Controls::DatePicker(frame, "dtTo");
    grid->addWidget(new QLabel(QStringLiteral("Vanaf|From"), frame), 0, 0);
    grid->addWidget(m_dtFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tot|To"), frame), 0, 2);
    grid->addWidget(m_dtTo, 0, 3);
    m_optAll = Controls::Option(frame, "optAll", "Alle rekeninge|All accounts");
    m_optThis = Controls::Option(frame, "OptThis", "Hierdie rekening|This account");
    // Exactly one option starts checked, so ExportFile always reads a defined choice of all
    // accounts or one.
    m_optAll->setChecked(true);
    // As wide as their captions: a click beside a caption chooses nothing.
    grid->addWidget(m_optAll, 1, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_optThis, 2, 0, 1, 2, Qt::AlignLeft);
    m_lblAccNo = readOnlyBox(frame, "lblAccNo");
    m_lblAccName = readOnlyBox(frame, "lblAccName");
    grid->addWidget(m_lblAccNo, 2, 2);
    grid->addWidget(m_lblAccName, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Lêernaam|Filename"), frame), 3, 0);
    m_lblFilename = readOnlyBox(frame, "lblFilename");
    grid->addWidget(m_lblFilename, 3, 1, 1, 3);
    QPushButton* browse = Controls::Button(frame, "cmdBrowse", "...");
    grid->addWidget(browse, 3, 4);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    // Going back to all accounts empties the account boxes, so an account picked earlier no longer
    // shows.
    connect(m_optAll, &QRadioButton::clicked, this, [this] {
        m_lblAccNo->clear();
        m_lblAccName->clear();
    });
    connect(m_optThis, &QRadioButton::clicked, this, &frmExport::OptThis_Click);
    connect(browse, &QPushButton::clicked, this, [this] { m_lblFilename->setText(GetFileName()); });
    return frame;
}

void frmExport::PopulateList()
{
    // Clearing first means a second call adds no duplicates. Row i here is field i, because
    // cmdPic_Click stores the row as the field number.
    m_lstFrom->clear();
    for (int i = 0; i < CsvExport::FieldCount; ++i)
        m_lstFrom->addItem(txt(CsvExport::Caption(i)));
}

QString frmExport::GetFileName()
{
    // A save dialog that starts in the program's directory and lists .csv files.
    QString file = Dialogue::current().Choose({Dialogue::FileKind::Save, txt("Lêernaam|Filename"),
                                                QCoreApplication::applicationDirPath(),
                                                txt("Lêers|Files") + QStringLiteral(" (*.csv)"), this});
    // The dialog's default extension: a name typed without one gets ".csv".
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    return file;
}

// Nothing stops a field from being added twice, so lstTo may hold the same field more than once
// and ExportFile then writes it in each of those places.
void frmExport::cmdPic_Click(int index)
{
    switch (index) {
    case 0:
        // A current item that is not selected copies nothing, so a click after the selection has
        // been cleared does nothing.
        if (QListWidgetItem* item = m_lstFrom->currentItem(); item && item->isSelected()) {
            auto* chosen = new QListWidgetItem(item->text(), m_lstTo);
            chosen->setData(Qt::UserRole, m_lstFrom->row(item));
        }
        break;
    case 1:
        for (int i = 0; i < m_lstFrom->count(); ++i)
            (new QListWidgetItem(m_lstFrom->item(i)->text(), m_lstTo))->setData(Qt::UserRole, i);
        break;
    case 2:
        if (QListWidgetItem* item = m_lstTo->currentItem(); item && item->isSelected())
            delete item;
        break;
    default:
        // Index 3, and any index outside 0 to 2, empties the chosen list.
        m_lstTo->clear();
        break;
    }
}

void frmExport::cmdNext_Click()
{
    // The caption is checked before the page, so Finish exports and leaves the dialog on page two
    // with its inputs intact for another run.
    if (m_cmdNext->text() == txt(FinishCaption)) {
        // Run's result is ignored: on failure Run has already shown the error, and the dialog
        // stays as it was.
        ReportRun::Run(this, [this] { ExportFile(); });
        return;
    }
    // A guard so a second click on page two cannot change the caption or the buttons again.
    if (m_fra[1]->isVisible())
        return;
    m_fra[1]->show();
    m_fra[0]->hide();
    m_cmdPrev->setEnabled(true);
    m_cmdNext->setText(txt(FinishCaption));
}

void frmExport::cmdPrev_Click()
{
    if (m_fra[0]->isVisible())
        return;
    m_fra[0]->show();
    m_fra[1]->hide();
    m_cmdPrev->setEnabled(false);
    // Putting back ">" is what lets the next click on Next change pages instead of exporting.
    m_cmdNext->setText(QStringLiteral(">"));
}

void frmExport::OptThis_Click()
{
    // The boxes show whatever frmPickAccount holds after the pick, and ExportFile passes
    // lblAccNo's text on as the one account.
    frmPickAccount::Pick(this);
    m_lblAccNo->setText(frmPickAccount::AccNo());
    m_lblAccName->setText(frmPickAccount::AccName());
}

void frmExport::message(const char* text, int style)
{
    AppMessageBox.Show(txt(text), style, ProgramTitle());
}

void frmExport::ExportFile()
{
    // The checks run in order: fields, file name, dates, then whether any lines exist. Only the
    // first that fails stops the export, and it writes nothing.
    if (m_lstTo->count() == 0) {
        message("Geen uitvoer velde|No export fields", BoxCodes::Exclamation);
        return;
    }
    const QString path = m_lblFilename->text();
    if (path.isEmpty()) {
        message("Geen lêernaam|No filename", BoxCodes::Exclamation);
        return;
    }
    // A date that DateTaken does not accept ends the export without a message from this method.
    if (!Controls::DateTaken(m_dtFrom) || !Controls::DateTaken(m_dtTo))
        return;
    // With all accounts chosen, lblAccNo is empty because the optAll click cleared it.
    auto lines = CsvExport::OpenLines(m_dtFrom->date(), m_dtTo->date(), m_optThis->isChecked(), m_lblAccNo->text());
    // Eof at once means the period and account gave no lines.
    if (lines->Eof()) {
        message("Geen transaksies|No transactions", BoxCodes::Exclamation);
        return;
    }
    QList<int> fields;
    for (int i = 0; i < m_lstTo->count(); ++i)
        fields << m_lstTo->item(i)->data(Qt::UserRole).toInt();
    QString error;
    int changed = 0;
    if (!CsvExport::Write(path, fields, *lines, error, changed)) {
        // The path in the platform's own separators, followed by the reason Write gave.
        AppMessageBox.Show(QDir::toNativeSeparators(path) + QStringLiteral("\n") + error, BoxCodes::Exclamation,
                           ProgramTitle());
        return;
    }
    // changed counts values whose characters the file could not hold; zero gives the short Done
    // message.
    if (changed == 0) {
        message("Klaar|Done", BoxCodes::Information);
        return;
    }
    AppMessageBox.Show(txt("Klaar.\n%1 waarde(s) het karakters bevat wat die lêer nie kan hou nie; elke sulke karakter is "
                           "as \"?\" geskryf.|Done.\n%1 value(s) held characters the file cannot hold; each such character "
                           "was written as \"?\".")
                           .arg(changed),
                       BoxCodes::Information, ProgramTitle());
}
