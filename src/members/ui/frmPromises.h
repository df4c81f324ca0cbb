#pragma once

#include "foundation/forms/FormLoad.h"
#include "platform/format/Currency.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class GridArray;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UnboundGrid;

// One member's pledges for this, next or the previous financial year: per account twelve
// monthly amounts and a special amount, with the row total that spreads a yearly amount over
// the months. Save replaces the member's pledges of the shown year as a whole. Escape or the
// close box with pledges changed since they were loaded asks before the changes are dropped;
// Cancel drops them without a question.
class frmPromises : public Form<QDialog>
{
    Q_OBJECT

public:
    // Picks an account for the account cell's button: (number, name) to write into the row, or
    // nothing when the pick was cancelled.
    using AccountPicker = std::function<std::optional<std::pair<QString, QString>>(QWidget* parent)>;

    explicit frmPromises(QWidget* parent = nullptr);
    ~frmPromises() override;

    void CalcTotals();
    // Kept for the form's interface: checks nothing and returns an empty value (the save finds
    // duplicate accounts through the database's key).
    QVariant FoundDuplicates(const QVariant& vAccNo, const QVariant& vBook);
    void setLidNr(const QString& vLidNr) { m_lidNr = vLidNr; }
    void LoadData();
    void LoadMonthNames();
    void SetupGrid();

    // The year shown: 0 this, 1 next, 2 the previous financial year.
    int Year() const;
    std::shared_ptr<GridArray> Array() const { return m_array; }
    UnboundGrid* grid() const { return m_grid; }

    // The amount a cell holds; an empty cell reads as 0. Cells take only what reads as an
    // amount (ParseAmount), so any other text also reads as 0.
    static Currency CellAmount(const QVariant& cell);

    // For tests: the account picker (frmPickAccount by default) and the beep.
    static void setAccountPicker(AccountPicker picker);
    static void setBeeper(std::function<void()> beeper);

    // Closing ends the showing: the next one loads anew.
    void done(int r) override;
    // Asks first when changed pledges would be lost.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BeforePlacing() override;
    void Form_Load() override;
    bool beforeRowColChange(int row, int column);
    bool beforeColUpdate(int column, QVariant& value) const;
    void afterColUpdate(int column);
    void buttonClick(int column);
    void yearClick();
    void cmdDelete_Click();
    void cmdPost_Click();
    // A year's pledges of the member as read, not yet shown.
    struct YearRead
    {
        QString memberNo, memberName, ward;
        std::shared_ptr<GridArray> pledges;
    };
    YearRead readYear(int year) const;
    void showYear(YearRead read);
    void writeCell(int row, int column, const QVariant& value);
    Currency rowTotal(int row) const;

    QString m_lidNr;
    std::shared_ptr<GridArray> m_array;
    QWidget* m_top;
    QWidget* m_bottom;
    QLineEdit* m_memNo;
    QLineEdit* m_memName;
    QLineEdit* m_district;
    QRadioButton* m_year[3];
    // The year whose pledges the grid holds (index of m_year).
    int m_shownYear = 0;
    UnboundGrid* m_grid;
    QPushButton* m_delete;
    QPushButton* m_cancel;
    QPushButton* m_post;
    // The cells as shown when the year was loaded; empty while nothing is loaded.
    QStringList m_loadedCells;
};
