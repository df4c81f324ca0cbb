#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

// The year-end close dialog: a help text, the year-end date and Continue / Cancel. Continue
// makes the year-end copy, reopens the database alone and runs the close; a completed close
// ends the program. Constructing it is the load (placed, translated, the date set to the end
// of the financial year, the help text built).
//
// Object names for tests: "lblHelp", "Label1", "DTEnd", "cmdCancel", "cmdPost".
class frmYearEnd : public QDialog
{
    Q_OBJECT

public:
    explicit frmYearEnd(QWidget* parent = nullptr);

    // The main window's year-end menu entry: the dialog, modally.
    static void ShowYearEnd(QWidget* parent);

    // The help text in the language of AppLanguage.
    void SetupHelp();
    // The close on the exclusively opened database; after success the message and the end of
    // the program, after a failure the program goes on with the database as it was.
    void DoYearEnd();

    QDate YearEndDate() const;

private:
    void cmdPost_Click();
    void layoutControls();

    QLabel* m_lblHelp = nullptr;
    QLabel* m_label1 = nullptr;
    QDateEdit* m_dtEnd = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdPost = nullptr;
    // The copy made before this close.
    QString m_copyPath;
};
