#pragma once

#include "EntryFixture.h"

#include "platform/core/BoxCodes.h"
#include "platform/format/Currency.h"

#include <QDate>

class frmRecon;
class DataGrid;

// The entry fixture with a reconciliation's books: bank 005.012 and a second bank 005.014,
// previous-year items, ticked, unticked and reconciled lines on both sides of 31/01/2024, and
// the program folder in a temporary folder for the saved reports.
class ReconFixture : public EntryFixture
{
protected:
    ReconFixture();
    ~ReconFixture() override;

    static const QString Bank;
    static const QString Bank2;
    static QDate statementDate() { return QDate(2024, 1, 31); }

    // Lines 1..5 on Bank (see the .cpp), items 40 DR "D1" and 15 CR "C9" on Bank, 70 DR on Bank2.
    static void reconBooks();
    static qint64 addItem(const QString& accNo, const QString& docNo, const QString& detail, double amount);
    static QString status(const QString& tno); // "<null>" for Null
    static QStringList placeholders();         // "TNo|AccNo|Amount|Status" of every OLD transaction

    // Opens the reconciliation as the ledger view does and answers its first question Yes.
    frmRecon* openRecon(const QString& accNo = Bank, int answer = BoxCodes::Yes);
    // Lets the window's queued activation step run.
    static void settle();
    // Statement date, opening and closing balance, then the forward button.
    void toTicking(frmRecon& form, Currency opening, Currency closing, const QDate& date = statementDate());
    static DataGrid* tickGrid(frmRecon& form);
    // Double-clicks the row whose Doc No column reads docNo.
    static void tickRow(frmRecon& form, const QString& docNo);
    static QStringList listed(frmRecon& form, int column);

    // A database trigger that refuses every change of the kind to the table, through a second
    // connection on the file.
    static void refuse(const QString& table, const QString& change);
    // Every row of the tables the reconciliation touches, for before/after comparisons.
    static QStringList snapshot();

    TestProgramFolder m_folder;
};
