#pragma once

#include "PreviewWatcher.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"
#include "TestSeams.h"

#include "foundation/printout/ReportResult.h"
#include "ledger/AccountTypes.h"
#include "platform/format/Currency.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// A copy of the template database opened as the program opens it (English, financial year
// from March, work date 15 June 2024), scripted boxes and dialogs, and every preview a
// window shows recorded and closed. Accounts and transactions are written straight into the
// tables (TestBooks).
class ReportsFixture : public ::testing::Test
{
protected:
    ReportsFixture();
    ~ReportsFixture() override;

    using Lines = std::vector<TestBooks::Line>;

    static void exec(const QString& sql);
    // The transaction as a journal: type "J", document "J<number>", detail "Journal <number>".
    static TestBooks::Transaction journal(TestBooks::Transaction t);
    // One line on the account and the opposite on the bank 002.001.
    static Lines againstBank(const QString& accNo, const char* amount);

    // The one preview shown; fails when there is not exactly one.
    const PreviewWatcher::Shown& shownOnce() const;
    // The document of a report's result; fails (and gives an empty one) when it made none.
    static const ReportDocument& documentOf(const ReportResult& result);
    // The body's table rows of a page, cells joined by "|"; a column-header row starts with
    // "H:", and a row that opens a new table with "T:" (before any "H:").
    static QStringList tableRows(const ReportDocument& doc, int page);
    // The body's table rows of a page as their cells (header rows included).
    static std::vector<QStringList> tableCells(const ReportDocument& doc, int page);
    // The body's text runs of a page (not cells), page numbers included.
    static QStringList texts(const ReportDocument& doc, int page);

    TemplateDatabase m_db{QDate(2024, 6, 15)};
    ScriptedDialogue m_boxes;
    PreviewWatcher m_previews;
};
