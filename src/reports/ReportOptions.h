#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The report menu's options as they stand when Print is pressed, enabled or not: what every
// report reads instead of the menu's controls, so reports run without the menu window.
struct ReportOptions
{
    QDate dateFrom;        // DTFrom
    QDate dateTo;          // DTTo
    int sortOption = 1;    // 1, 2 or 3: opt1, opt2 or opt3 chosen
    int pageBreaks = 0;    // chkPageBreaks: 1 ticked, 0 not
    int level = 0;         // chkLevel
    int summary = 0;       // chkSummary
    int summary2 = 0;      // chkSummary2
    QString filter;        // txtFilter: ward pattern
    QStringList accounts;  // the selected account numbers of lstAccounts, in list order
    bool firstLedger = false;
};
