/*
 * The system-settings dialog has four tabs: general options, document-number series, balance-sheet
 * headings and departments. Once it is built, the load fills the combo boxes, reads the options
 * and series, and opens the recordset of the headings side shown, which m_headings keeps until the
 * side changes. Heading edits stay in the list until they are stored, either when the other side
 * is chosen or when Save is pressed. post writes the options, series and headings in a single
 * transaction through saved, then applies the options in memory and ends the program. Department
 * changes are written at once through clsDepartment and the list is read again.
 */
#include "foundation/admin/frmOptions.h"

#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/SettingsRecords.h"
#include "foundation/SureQuestion.h"
#include "foundation/clsDepartment.h"
#include "foundation/clsOptions.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/DaoConstants.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/Workspace.h"
#include "platform/format/Format.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>
#include <memory>
#include <optional>

namespace {

// The eight document series of the Document Numbers tab: rows 0 to 3 Normal, 4 to 7 Batch.
const char* const SeriesKeys[8] = {"CHEQUE", "RECEIPT", "JOURNAL", "DEPOSIT",
                                    "BCHEQUE", "BRECEIPT", "BJOURNAL", "BDEPOSIT"};
// There are only four labels, shared by both frames: label r names row r in Normal and row r+4 in
// Batch.
const char* const SeriesLabels[4] = {"Tjeks|Cheques", "Kwitansies|Receipts", "Joernale|Journals",
                                      "Depositos|Deposits"};

// What each heading entry of List1 carries besides its text.
constexpr int NumberRole = Qt::UserRole;     // BalanceGroups.GroupNo
// addHeading sets this and headingsStored clears it. Only entries that have it carry the prefix
// and may be deleted.
constexpr int NewRole = Qt::UserRole + 1;    // not stored yet; shown with the "* " prefix
constexpr int EditedRole = Qt::UserRole + 2; // text typed in this dialog: stored in both halves

// headingText removes this prefix only from entries marked new, so a stored heading whose own text
// begins with "* " keeps it.
const QString NewPrefix = QStringLiteral("* ");

QString optionText(const char* key)
{
    // If the option's lookup throws DaoError, an empty text is returned, so one unreadable option
    // does not stop the dialog from loading.
    try {
        return AppOptions.Item(QString::fromLatin1(key)).OptValue().toString();
    } catch (const DaoError&) {
        return QString();
    }
}

// Selects the item when the list has it; a stored value out of range keeps the first item.
void selectItem(QComboBox* combo, int index)
{
    // For example, a YearStart of "0" gives index -1 and a value of "13" gives index 12; both are
    // ignored by the twelve-item list.
    if (index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

QString headingText(const QListWidgetItem* item)
{
    QString t = item->text();
    // Both checks are needed: only a new entry's leading "* " was added by this dialog.
    if (item->data(NewRole).toBool() && t.startsWith(NewPrefix))
        t.remove(0, NewPrefix.size());
    return t;
}

} // namespace

frmOptions::frmOptions(QWidget* parent)
    : Form<QDialog>(parent, modCommon::FixedDialogFrame)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Stelsel parameters|System Settings"));
    // The widgets have to exist before LoadForm, because the load fills them.
    buildLayout();
    adjustSize(); // the fixed size, so the form is centred by its real size
    LoadForm();
}

// The order matters: the combos are filled first, because LoadOptions only selects indexes that
// already exist.
void frmOptions::Form_Load()
{
    // The dialog always opens on the General tab, whatever tab was shown last.
    m_tabs->setCurrentIndex(0);
    LoadCombos();
    LoadOptions();
    LoadSerials();
    LoadData();
}

frmOptions::~frmOptions() = default;

void frmOptions::ShowModal(QWidget* parent)
{
    frmOptions form(parent);
    // A refused load ends here and the form is destroyed without ever being shown.
    if (!form.LoadRefused())
        form.exec();
}

// ---- layout -------------------------------------------------------------------------------

void frmOptions::buildLayout()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab"));
    m_tabs->addTab(buildGeneralTab(), QStringLiteral("Algemeen|General"));
    m_tabs->addTab(buildSerialsTab(), QStringLiteral("Dokumentnommers|Document Numbers"));
    m_tabs->addTab(buildHeadingsTab(), QStringLiteral("Balansstaat Opskrifte|Balance Sheet Headings"));
    m_tabs->addTab(buildDepartmentsTab(), QStringLiteral("Departemente|Departments"));

    QPushButton* cancel = Controls::Button(this, "cmdCancel", "Kanselleer|Cancel");
    QPushButton* save = Controls::Button(this, "cmdPost", "Stoor|Save");
    // Save is the default button, so Enter in the dialog posts.
    save->setDefault(true);
    // Cancel only closes the dialog. Headings already stored by a side switch, and department
    // changes, stay in the file.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &frmOptions::post);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(save);

    auto* layout = new QVBoxLayout(this);
    // A fixed-size constraint keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
}

QWidget* frmOptions::buildGeneralTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabGeneral"));
    auto* grid = new QGridLayout(tab);

    m_cboFinYear = Controls::DropDown(tab, "cboFinYear");
    m_cboLanguage = Controls::DropDown(tab, "cboLanguage");
    m_cboReceipt = Controls::DropDown(tab, "cboReceipt");
    m_cboSync = Controls::DropDown(tab, "cboSync");

    QLabel* lblFinYear = Controls::Label(tab, "lblFinYear", "Fin jaar begin op|Fin year starts on");
    QLabel* lblLanguage = Controls::Label(tab, "lblLanguage", "Taal / Language");
    QLabel* lblReceipt = Controls::Label(tab, "lblReceipt", "Druk kwitansies|Print receipts");
    QLabel* lblSync = Controls::Label(tab, "lblSync", "Sinkroniseer|Syncronize");
    lblFinYear->setBuddy(m_cboFinYear);
    lblLanguage->setBuddy(m_cboLanguage);
    lblReceipt->setBuddy(m_cboReceipt);
    // The member import's ward source is kept here but not offered to the user.
    lblSync->hide();
    // The hidden combo is still selected from the settings store and written back by applyOptions,
    // so its stored value is kept.
    m_cboSync->hide();

    grid->addWidget(lblFinYear, 0, 0);
    // Spanning two columns makes the combos as wide as the image box and its button together.
    grid->addWidget(m_cboFinYear, 0, 1, 1, 2);
    grid->addWidget(lblLanguage, 1, 0);
    grid->addWidget(m_cboLanguage, 1, 1, 1, 2);
    grid->addWidget(lblReceipt, 2, 0);
    grid->addWidget(m_cboReceipt, 2, 1, 1, 2);
    grid->addWidget(lblSync, 3, 0);
    grid->addWidget(m_cboSync, 3, 1, 1, 2);

    QLabel* lblImage = Controls::Label(tab, "lblImage", "Beeld op kwitansie|Image on  receipts");
    m_txtImage = Controls::ReadOnlyBox(tab, "txtImage"); // the path comes from the chooser
    auto* cmdImage = Controls::Button(tab, "cmdImage", "...");
    cmdImage->setFixedWidth(32);
    connect(cmdImage, &QPushButton::clicked, this, &frmOptions::chooseImage);
    lblImage->setBuddy(cmdImage);
    grid->addWidget(lblImage, 4, 0);
    grid->addWidget(m_txtImage, 4, 1);
    grid->addWidget(cmdImage, 4, 2);

    m_imgImage = new QLabel(tab);
    m_imgImage->setObjectName(QStringLiteral("imgImage"));
    m_imgImage->setFrameShape(QFrame::StyledPanel);
    m_imgImage->setScaledContents(true); // the picture is stretched to its frame
    // A fixed frame together with scaled contents shows every picture at 260 by 110, whatever its
    // proportions.
    m_imgImage->setFixedSize(260, 110);
    grid->addWidget(m_imgImage, 5, 1, 1, 2);
    grid->setRowStretch(6, 1);
    return tab;
}

QWidget* frmOptions::buildSerialsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabSerials"));
    auto* layout = new QHBoxLayout(tab);
    const char* frames[2][2] = {{"fraNormal", "Normaal|Normal"}, {"fraBatch", "Bondel|Batch"}};
    for (int f = 0; f < 2; ++f) {
        auto* frame = new QGroupBox(QString::fromUtf8(frames[f][1]), tab);
        frame->setObjectName(QString::fromLatin1(frames[f][0]));
        auto* grid = new QGridLayout(frame);
        for (int r = 0; r < 4; ++r) {
            // For example, frame f=1 (Batch) with r=1 (Receipts) gives row 5, which SeriesKeys
            // pairs with "BRECEIPT".
            const int row = f * 4 + r;
            QLabel* l = Controls::Label(frame, QStringLiteral("lblSerial%1").arg(row), SeriesLabels[r]);
            m_txtValue[row] = Controls::TextBox(frame, QStringLiteral("txtValue_%1").arg(row));
            m_txtValue[row]->setMinimumWidth(90);
            l->setBuddy(m_txtValue[row]);
            m_chkAlpha[row] = new QCheckBox(QStringLiteral("Alfanumeries|Alphanumeric"), frame);
            m_chkAlpha[row]->setObjectName(QStringLiteral("chkAlpha_%1").arg(row));
            grid->addWidget(l, r, 0);
            grid->addWidget(m_txtValue[row], r, 1);
            grid->addWidget(m_chkAlpha[row], r, 2);
        }
        grid->setRowStretch(4, 1);
        layout->addWidget(frame);
    }
    return tab;
}

QWidget* frmOptions::buildHeadingsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabHeadings"));
    auto* grid = new QGridLayout(tab);

    m_optAssets = Controls::Option(tab, "optAssets", "Bates|Assets");
    m_optLiabilities = Controls::Option(tab, "optLiabilities", "Laste|Liabilities");
    m_optAssets->setChecked(true); // the side the load shows
    // A switch toggles both buttons, but only the one turning on calls sideChosen, so each switch
    // gives exactly one call.
    connect(m_optAssets, &QRadioButton::toggled, this, [this](bool on) { if (on) sideChosen(); });
    connect(m_optLiabilities, &QRadioButton::toggled, this, [this](bool on) { if (on) sideChosen(); });
    auto* sides = new QHBoxLayout;
    sides->addWidget(m_optAssets);
    sides->addWidget(m_optLiabilities);
    sides->addStretch(1);
    grid->addLayout(sides, 0, 0, 1, 2);

    m_list1 = new QListWidget(tab);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setMinimumSize(300, 160);
    grid->addWidget(m_list1, 1, 0, 3, 1);

    QPushButton* moves[2];
    const QStyle::StandardPixmap arrows[2] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    for (int i = 0; i < 2; ++i) {
        moves[i] = Controls::Button(tab, "", "");
        moves[i]->setObjectName(QStringLiteral("cmdMove_%1").arg(i));
        moves[i]->setIcon(style()->standardIcon(arrows[i]));
        moves[i]->setFixedWidth(32);
        // The button with index 0 moves the heading up (-1) and index 1 moves it down (+1).
        connect(moves[i], &QPushButton::clicked, this, [this, i] { moveHeading(i == 0 ? -1 : 1); });
    }
    grid->addWidget(moves[0], 1, 1);
    grid->addWidget(moves[1], 2, 1);
    grid->setRowStretch(3, 1);

    QPushButton* add = Controls::Button(tab, "cmdAdd", "Voeg by|Add new");
    QPushButton* edit = Controls::Button(tab, "cmdEdit", "Wysig|Edit");
    QPushButton* del = Controls::Button(tab, "cmdDelete", "Verwyder|Delete");
    connect(add, &QPushButton::clicked, this, &frmOptions::addHeading);
    connect(edit, &QPushButton::clicked, this, &frmOptions::editHeading);
    connect(del, &QPushButton::clicked, this, &frmOptions::deleteHeading);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(del);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 2);
    return tab;
}

QWidget* frmOptions::buildDepartmentsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabDepartments"));
    auto* layout = new QVBoxLayout(tab);
    m_lstDept = new QListWidget(tab);
    m_lstDept->setObjectName(QStringLiteral("lstDept"));
    layout->addWidget(m_lstDept);

    QPushButton* edit = Controls::Button(tab, "cmdEditDept", "Wysig|Edit");
    QPushButton* add = Controls::Button(tab, "cmdAddDept", "Voeg by|Add new");
    QPushButton* del = Controls::Button(tab, "cmdDelDept", "Verwyder|Delete");
    connect(edit, &QPushButton::clicked, this, &frmOptions::editDepartment);
    connect(add, &QPushButton::clicked, this, &frmOptions::addDepartment);
    connect(del, &QPushButton::clicked, this, &frmOptions::deleteDepartment);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(edit);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return tab;
}

// ---- loading ------------------------------------------------------------------------------

void frmOptions::LoadCombos()
{
    m_cboFinYear->clear();
    // Index n of this list stands for month n+1. LoadOptions reads YearStart minus one, and
    // chosenOptions writes index plus one.
    for (short month = 1; month <= 12; ++month)
        m_cboFinYear->addItem(QStringLiteral("1 ") + WorkCalendar.MonthName(month, 2));
    m_cboFinYear->setCurrentIndex(0);

    m_cboLanguage->clear();
    m_cboLanguage->addItems({QStringLiteral("Afrikaans"), QStringLiteral("English")});
    // Only language 0 selects Afrikaans; any other value shows English.
    selectItem(m_cboLanguage, AppLanguage.Language() == 0 ? 0 : 1);

    m_cboReceipt->clear();
    // The stored ReceiptPrint value runs 1 to 3, one more than the index here.
    m_cboReceipt->addItems({txt("Nooit|Never"), txt("Op aanvraag|On demand"), txt("Altyd|Allways")});
    m_cboReceipt->setCurrentIndex(0);

    m_cboSync->clear();
    m_cboSync->addItems({txt("Wyk|Ward"), txt("Groep|Group")});
    m_cboSync->setCurrentIndex(0);

    // Departments load with the combos, so they are read before the options.
    LoadDepartments();
}

void frmOptions::LoadOptions()
{
    selectItem(m_cboFinYear, int(vb::Val(optionText("YearStart"))) - 1);
    selectItem(m_cboLanguage, int(vb::Val(optionText("Language"))));
    selectItem(m_cboReceipt, int(vb::Val(optionText("ReceiptPrint"))) - 1);
    // The value comes from the settings store and not from the Options table. It defaults to "0",
    // which is Ward.
    const QString sync = SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                                   QStringLiteral("Sync"), QStringLiteral("0"));
    selectItem(m_cboSync, int(vb::Val(sync)));

    // ReceiptImage holds the name shown in the box and ReceiptFile holds the full path the picture
    // is loaded from.
    m_txtImage->setText(optionText("ReceiptImage"));
    m_imagePath = optionText("ReceiptFile");
    // A missing picture simply shows none.
    QPixmap picture;
    if (!m_imagePath.isEmpty() && picture.load(m_imagePath))
        m_imgImage->setPixmap(picture);
    else
        m_imgImage->clear();
}

void frmOptions::LoadSerials()
{
    // Every row is emptied first, so a series the table lacks shows an empty number and an
    // unchecked box.
    for (int i = 0; i < 8; ++i) {
        m_txtValue[i]->clear();
        m_chkAlpha[i]->setChecked(false);
    }
    if (!MainDatabase)
        return;
    for (const SettingsRecords::Serial& serial : SettingsRecords::Serials()) {
        // Each row is compared with all eight keys. If the table holds a key twice, the row read
        // later wins.
        for (int i = 0; i < 8; ++i) {
            // The key must match exactly, capitals included.
            if (serial.key == QLatin1String(SeriesKeys[i])) {
                m_txtValue[i]->setText(serial.serialNo);
                m_chkAlpha[i]->setChecked(serial.alphaNumeric);
            }
        }
    }
}

void frmOptions::LoadData()
{
    // At load the Assets side is checked, so assets are listed first.
    showSide(readSide(m_optLiabilities->isChecked()));
}

frmOptions::Side frmOptions::readSide(bool liabilities) const
{
    // Read whole before the list changes: a refused read leaves the side shown as it was.
    Side side;
    // Without a database the side is empty and has no recordset. SaveData then has nothing to
    // store and reports success.
    if (!MainDatabase)
        return side;
    // This recordset stays open after the read, even though it is left at its end. showSide keeps
    // it in m_headings, and StoreHeadings writes through it later by searching each number.
    side.headings = SettingsRecords::OpenHeadings(liabilities);
    for (; !side.headings->Eof(); side.headings->MoveNext())
        side.list.append({side.headings->Fields(QStringLiteral("GroupName")).asString(),
                          side.headings->Fields(QStringLiteral("GroupNo")).asInt()});
    return side;
}

void frmOptions::showSide(Side side)
{
    m_list1->clear();
    for (const Side::Heading& heading : side.list) {
        // Each entry starts as stored, neither new nor edited, with its group number held beside
        // the text.
        auto* item = new QListWidgetItem(txt(heading.name));
        item->setData(NumberRole, heading.number);
        item->setData(NewRole, false);
        item->setData(EditedRole, false);
        m_list1->addItem(item);
    }
    // Replacing m_headings releases the recordset of the side that was shown before.
    m_headings = std::move(side.headings);
}

void frmOptions::LoadDepartments()
{
    showDepartments(MainDatabase ? SettingsRecords::Departments() : QList<SettingsRecords::Department>());
}

void frmOptions::showDepartments(const QList<SettingsRecords::Department>& departments)
{
    m_lstDept->clear();
    for (const SettingsRecords::Department& department : departments) {
        auto* item = new QListWidgetItem(txt(department.name));
        item->setData(Qt::UserRole, department.id);
        m_lstDept->addItem(item);
    }
    // The first department is selected, so Edit and Delete have a target without a click.
    if (m_lstDept->count() > 0)
        m_lstDept->setCurrentRow(0);
}

void frmOptions::reloadDepartments()
{
    // The change is stored, so the list no longer shows what the file holds: unread, the dialog
    // closes rather than offer a rename or delete of what it shows.
    const WindowSteps::Reread step{.window = this, .closesWindow = true};
    step([] { return SettingsRecords::Departments(); },
         [this](const QList<SettingsRecords::Department>& departments) { showDepartments(departments); });
}

// ---- general tab --------------------------------------------------------------------------

void frmOptions::chooseImage()
{
    // Both texts are the same in the two languages; they still pass through the translation.
    const QString path = Dialogue::current().Choose({Dialogue::FileKind::Open, txt("Select Image"), ProgramServices::programFolder(),
                                                      txt("Images") + QStringLiteral(" (*.bmp)"), this});
    QPixmap picture;
    // Cancelling, like a file that is no picture, removes the receipt picture.
    if (path.isEmpty() || !picture.load(path)) {
        // clearImage also empties the path, so the next save writes empty ReceiptFile and
        // ReceiptImage values.
        clearImage();
        return;
    }
    m_imagePath = path;
    // Only the file name is shown, while m_imagePath keeps the full path for saving.
    m_txtImage->setText(QFileInfo(path).fileName());
    m_imgImage->setPixmap(picture);
}

void frmOptions::clearImage()
{
    m_imagePath.clear();
    m_txtImage->clear();
    m_imgImage->clear();
}

// ---- balance-sheet headings ----------------------------------------------------------------

int frmOptions::HeadingLength()
{
    // GroupName holds the text twice with a "|" between the halves, so one heading may use half
    // the column after the separator. For example, a column 51 wide allows (51-1)/2 = 25
    // characters.
    return (modCommon::ColumnWidth(QStringLiteral("BalanceGroups"), QStringLiteral("GroupName")) - 1) / 2;
}

// Zero means the side has no number left. For liabilities, a highest of 0 gives 100, 150 gives
// 151, and 499 gives 500, which is past the range, so 0. For assets, a highest of 0 gives 500, 620
// gives 621, and INT_MAX gives 0, because one more would not fit in an int.
int frmOptions::NextHeadingNumber(bool liabilities, int highestInList)
{
    // Each side keeps to its own numbers: liabilities 100 to 499, assets above 499.
    if (liabilities) {
        const int next = qMax(highestInList + 1, 100);
        return next <= 499 ? next : 0;
    }
    if (highestInList == INT_MAX)
        return 0;
    return qMax(highestInList, 499) + 1;
}

void frmOptions::sideChosen()
{
    // Back on the side whose headings are listed, without choosing it anew (which would store
    // and read again).
    QRadioButton* shown = m_optLiabilities->isChecked() ? m_optAssets : m_optLiabilities;
    const auto backToTheSideShown = [this, shown] {
        // Blocking the signals keeps the restore from calling sideChosen again.
        QSignalBlocker a(m_optAssets);
        QSignalBlocker b(m_optLiabilities);
        shown->setChecked(true);
    };
    // With an empty list there is nothing to write, so the store is skipped.
    if (m_list1->count() > 0 && !SaveData()) {
        // The side shown could not be stored: stay on it so nothing typed is lost.
        backToTheSideShown();
        return;
    }
    // Stored, the list shows what the file holds of its side: unread, the other side stays
    // unchosen and the dialog goes on with the side it shows.
    const WindowSteps::Reread step{.putBack = backToTheSideShown, .window = this};
    // The chosen side is captured now, so the reread opens the side that was chosen even if it
    // runs later.
    step([this, liabilities = m_optLiabilities->isChecked()] { return readSide(liabilities); },
         [this](Side side) { showSide(std::move(side)); });
}

void frmOptions::addHeading()
{
    // The input is limited to HeadingLength characters. An empty answer, whether cancelled or left
    // blank, adds nothing.
    const QString answer = AppInputBox.Show(txt("Wysig teks|Edit text"), HeadingLength(), QString(), ProgramTitle());
    if (answer.isEmpty())
        return;
    // Starting from 0, an empty list gets 100 on the liabilities side or 500 on the assets side.
    int highest = 0;
    for (int i = 0; i < m_list1->count(); ++i)
        highest = qMax(highest, m_list1->item(i)->data(NumberRole).toInt());
    const int number = NextHeadingNumber(m_optLiabilities->isChecked(), highest);
    if (number == 0) {
        AppMessageBox.Show(txt("Geen opskrifnommers meer oor aan hierdie kant nie|No heading numbers left on this side"),
                           BoxCodes::Exclamation, ProgramTitle());
        return;
    }
    // The entry is not in the file yet. It is written when the side is switched or when Save is
    // pressed.
    auto* item = new QListWidgetItem(NewPrefix + answer);
    item->setData(NumberRole, number);
    item->setData(NewRole, true);
    item->setData(EditedRole, true);
    m_list1->addItem(item);
}

void frmOptions::editHeading()
{
    QListWidgetItem* item = m_list1->currentItem();
    if (!item)
        return;
    // The text is offered without the prefix, and the prefix is put back afterwards if the entry
    // is still new.
    const QString answer = AppInputBox.Show(txt("Wysig teks|Edit text"), HeadingLength(), headingText(item), ProgramTitle());
    if (answer.isEmpty())
        return;
    item->setText(item->data(NewRole).toBool() ? NewPrefix + answer : answer);
    // Marking the entry edited makes StoreHeadings write the typed text into both halves of a
    // stored heading.
    item->setData(EditedRole, true);
}

void frmOptions::deleteHeading()
{
    QListWidgetItem* item = m_list1->currentItem();
    if (!item)
        return;
    // Stored headings may be named by accounts, so only new ones can go.
    if (item->data(NewRole).toBool())
        delete m_list1->takeItem(m_list1->row(item));
    else
        QApplication::beep();
}

void frmOptions::moveHeading(int direction)
{
    const int count = m_list1->count();
    if (count == 0)
        return;
    // With no current item, the first press only selects the last entry (going up) or the first
    // entry (going down); nothing moves.
    const int row = m_list1->currentItem() ? m_list1->currentRow() : -1;
    if (row < 0) {
        m_list1->setCurrentRow(direction < 0 ? count - 1 : 0);
        return;
    }
    const int target = row + direction;
    // The top entry cannot move up and the bottom entry cannot move down; such a press does
    // nothing.
    if (target < 0 || target >= count)
        return;
    swapHeadings(row, target);
    m_list1->setCurrentRow(target);
}

// The two items' data is swapped, including their text, number and flags, instead of the items
// being moved. storeHeadings then reads the new order from the rows.
void frmOptions::swapHeadings(int a, int b)
{
    QListWidgetItem* first = m_list1->item(a);
    QListWidgetItem* second = m_list1->item(b);
    for (int role : {int(Qt::DisplayRole), NumberRole, NewRole, EditedRole}) {
        const QVariant v = first->data(role);
        first->setData(role, second->data(role));
        second->setData(role, v);
    }
}

bool frmOptions::SaveData()
{
    // Without an open side or a workspace, nothing is written and success is reported, so changing
    // sides goes ahead.
    if (!m_headings || !MainWorkspace)
        return true;
    if (!saved([this] { storeHeadings(); }))
        return false;
    // The prefixes are dropped only after the commit. After a refused save the entries stay marked
    // new and can still be deleted.
    headingsStored();
    return true;
}

void frmOptions::storeHeadings()
{
    if (!m_headings)
        return;
    QList<SettingsRecords::HeadingPlace> places;
    for (int i = 0; i < m_list1->count(); ++i) {
        const QListWidgetItem* item = m_list1->item(i);
        // headingText removes the prefix, so "* " is never stored as part of a heading.
        places.append({item->data(NumberRole).toInt(), headingText(item), item->data(EditedRole).toBool()});
    }
    SettingsRecords::StoreHeadings(*m_headings, places);
}

void frmOptions::headingsStored()
{
    // Stored now: the new entries lose their prefix.
    for (int i = 0; i < m_list1->count(); ++i) {
        QListWidgetItem* item = m_list1->item(i);
        if (item->data(NewRole).toBool()) {
            // Once NewRole is cleared, the entry counts as stored, so deleteHeading beeps for it
            // from then on.
            item->setText(headingText(item));
            item->setData(NewRole, false);
        }
    }
}

// ---- saving -------------------------------------------------------------------------------

QList<std::pair<TOption*, QString>> frmOptions::chosenOptions() const
{
    // Each pair points at the option held in AppOptions and carries the value to store: YearStart
    // and ReceiptPrint as index plus one, Language as the index, and the picture's full path and
    // shown name.
    return {{&AppOptions.Item(QStringLiteral("YearStart")), QString::number(m_cboFinYear->currentIndex() + 1)},
            {&AppOptions.Item(QStringLiteral("Language")), QString::number(m_cboLanguage->currentIndex())},
            {&AppOptions.Item(QStringLiteral("ReceiptPrint")), QString::number(m_cboReceipt->currentIndex() + 1)},
            {&AppOptions.Item(QStringLiteral("ReceiptFile")), m_imagePath},
            {&AppOptions.Item(QStringLiteral("ReceiptImage")), m_txtImage->text()}};
}

bool frmOptions::SaveOptions()
{
    // Stores the options on their own, in a transaction of their own.
    return saved([this] { storeOptions(); });
}

void frmOptions::storeOptions()
{
    // Only the rows are written here: the options in force and the settings file change once
    // the whole save is committed (applyOptions), so a failed save leaves the program as it was.
    const QList<std::pair<TOption*, QString>> chosen = chosenOptions();
    // Every option row is written: the chosen ones with their new value and the rest as they stand
    // in memory. Writing a copy leaves AppOptions unchanged until applyOptions.
    for (const auto& option : AppOptions) {
        TOption written = *option;
        // Options are matched by address, because the pointers in chosen point into AppOptions
        // itself.
        for (const auto& [target, value] : chosen)
            if (target == option.get())
                written.setOptValue(value);
        // A row another program deleted meanwhile is not made again: its update changes nothing.
        MainDatabase->Execute(clsOptions::SaveStatement(written), dbFailOnError);
    }
}

void frmOptions::applyOptions() const
{
    for (const auto& [target, value] : chosenOptions())
        target->setOptValue(value);
    // Sync goes to the settings store and not to the database, so it is written only after the
    // commit.
    SettingsStore::saveSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"), QStringLiteral("Sync"),
                               QString::number(m_cboSync->currentIndex()));
}

bool frmOptions::SaveSerials()
{
    return saved([this] { storeSerials(); });
}

void frmOptions::storeSerials()
{
    if (!MainDatabase)
        return;
    // All eight series are written, so an empty box stores a row with an empty number.
    for (int i = 0; i < 8; ++i)
        SettingsRecords::StoreSerial(QString::fromLatin1(SeriesKeys[i]), m_txtValue[i]->text(), m_chkAlpha[i]->isChecked());
}

// Only DaoError is caught; any other exception passes through. Without a workspace, the work runs
// with no transaction around it.
bool frmOptions::saved(const std::function<void()>& work) const
{
    // The refusal is shown once the transaction has ended: the box never waits with the file held.
    std::optional<DaoError> refused;
    try {
        std::optional<TransactionScope> scope;
        if (MainWorkspace)
            scope.emplace(MainWorkspace);
        work();
        // Commit is reached only if the work did not throw; otherwise the scope unwinds
        // uncommitted.
        if (scope)
            scope->Commit();
    } catch (const DaoError& e) {
        refused = e;
    }
    if (refused)
        WindowSteps::ShowEngineError(*refused, {.form = EngineError::Form::Numbered,
                                     .lead = txt("Stelsel parameters nie gestoor nie|Settings not saved") + QStringLiteral("\n\n")});
    return !refused;
}

void frmOptions::post()
{
    // Everything is stored, or nothing, before the program ends.
    if (!saved([this] {
            // All three kinds of data share one transaction, so a refusal anywhere leaves none of
            // them committed.
            storeOptions();
            storeSerials();
            storeHeadings();
        }))
        return;
    headingsStored();
    // The options change in memory only after the commit has succeeded.
    applyOptions();
    AppMessageBox.Show(txt("Parameters gestoor. Program sal nou staak. Teken asb. weer aan !|Settings saved. Please log on again."),
                       BoxCodes::Information, ProgramTitle());
    // The program ends after a save, so the new settings take effect at the next logon.
    ProgramServices::endProgram(0);
}

// ---- departments --------------------------------------------------------------------------

void frmOptions::addDepartment()
{
    // Ask returns nothing when the user cancels. The input is limited to the width of the
    // Department column.
    const std::optional<QString> answer = Dialogue::current().Ask(
        {txt("Departementnaam|Department name"), txt("Voeg departement by|Add department"), QString(),
         modCommon::ColumnWidth(QStringLiteral("Departments"), QStringLiteral("Department")), BoxCodes::Captions::Platform});
    if (!answer || answer->isEmpty())
        return;
    // The list is read again only when ShowOutcome reports success, so a refused add leaves the
    // list as it was.
    if (ShowOutcome(clsDepartment().Add(*answer)))
        reloadDepartments();
}

void frmOptions::editDepartment()
{
    QListWidgetItem* item = m_lstDept->currentItem();
    if (!item)
        return;
    const std::optional<QString> answer = Dialogue::current().Ask(
        {txt("Departementnaam|Department name"), txt("Verander naam|Edit name"), item->text(),
         modCommon::ColumnWidth(QStringLiteral("Departments"), QStringLiteral("Department")), BoxCodes::Captions::Platform});
    if (!answer || answer->isEmpty())
        return;
    // The stored id is taken from the item, so the name shown does not pick the row.
    if (ShowOutcome(clsDepartment().Update(item->data(Qt::UserRole).toInt(), *answer)))
        reloadDepartments();
}

void frmOptions::deleteDepartment()
{
    QListWidgetItem* item = m_lstDept->currentItem();
    if (!item)
        return;
    if (!SureQuestion::AskInStandardBox(SureQuestion::AreYouSure, "Verwyder|Delete"))
        return;
    clsDepartment department;
    // When the delete fails, its error is shown in the platform's box and the list is not read
    // again.
    if (!department.Delete(item->data(Qt::UserRole).toInt())) {
        Dialogue::current().Show({department.LastError(), BoxCodes::OkOnly, ProgramTitle(), BoxCodes::Captions::Platform});
        return;
    }
    reloadDepartments();
}
