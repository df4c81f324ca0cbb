#pragma once

#include "foundation/SettingsRecords.h"
#include "foundation/forms/FormLoad.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Recordset;
class TOption;

// The system settings dialog: general options, the last numbers of the eight document series,
// the balance-sheet headings of each side, and the departments. Save writes everything and
// ends the program, so the next start reads the new options; department changes are written
// at once.
class frmOptions : public Form<QDialog>
{
    Q_OBJECT

public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // Shows the dialog modally over parent (the main window's menu item System Settings).
    static void ShowModal(QWidget* parent);

    // Headings of the side chosen into List1 (and the kept record set).
    void LoadData();
    void LoadOptions();
    void LoadSerials();
    void LoadCombos();
    // Stores the headings of List1 as the side's rows, all or nothing. False after a failure,
    // which is reported.
    bool SaveData();
    bool SaveOptions();
    // Replaces the eight series rows in one transaction; False (old rows kept) after a failure.
    bool SaveSerials();

    // The number a new heading takes on a side, given the highest number in its list (0 for
    // none); 0 when the side has no number left.
    static int NextHeadingNumber(bool liabilities, int highestInList);
    // How long a heading may be: it is stored twice, "heading|heading", in one column.
    static int HeadingLength();

private:
    void Form_Load() override;
    void buildLayout();
    QWidget* buildGeneralTab();
    QWidget* buildSerialsTab();
    QWidget* buildHeadingsTab();
    QWidget* buildDepartmentsTab();
    // The headings of one side as read, for LoadData to show.
    struct Side
    {
        struct Heading
        {
            QString name; // as stored (bilingual)
            int number = 0;
        };
        std::shared_ptr<Recordset> headings;
        QList<Heading> list;
    };
    Side readSide(bool liabilities) const;
    void showSide(Side side);
    void LoadDepartments();
    void showDepartments(const QList<SettingsRecords::Department>& departments);
    // After a change of the departments the list is read again; refused, the dialog closes.
    void reloadDepartments();
    void chooseImage();
    void clearImage();
    void sideChosen();
    void addHeading();
    void editHeading();
    void deleteHeading();
    void moveHeading(int direction);
    void swapHeadings(int a, int b);
    void addDepartment();
    void editDepartment();
    void deleteDepartment();
    void post();
    // The writes of the save, each passing an engine error on to `saved`.
    void storeOptions();
    void storeSerials();
    void storeHeadings();
    // The new headings are stored: their prefix goes.
    void headingsStored();
    // Runs work in one transaction; after a refusal, rolled back, says so and gives False.
    bool saved(const std::function<void()>& work) const;
    // The options of the General tab with the values chosen; DaoError 5 when the file lacks one.
    QList<std::pair<TOption*, QString>> chosenOptions() const;
    // Puts the saved choices in force and writes the settings file's value.
    void applyOptions() const;

    QTabWidget* m_tabs;
    QComboBox* m_cboFinYear;
    QComboBox* m_cboLanguage;
    QComboBox* m_cboReceipt;
    QComboBox* m_cboSync;
    QLineEdit* m_txtImage;
    QLabel* m_imgImage;
    QString m_imagePath;
    QLineEdit* m_txtValue[8];
    QCheckBox* m_chkAlpha[8];
    QRadioButton* m_optAssets;
    QRadioButton* m_optLiabilities;
    QListWidget* m_list1;
    QListWidget* m_lstDept;
    // The headings of the side shown, as LoadData opened them.
    std::shared_ptr<Recordset> m_headings;
};
