#pragma once

#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"
#include "TestSeams.h"

#include "platform/format/Currency.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <ostream>

// A copy of the template database opened as the program opens it (English, financial year
// from March, work date 15 February 2006), with a small chart of accounts, scripted boxes and
// the program's end turned into an exception. Transactions are written straight into the
// tables (TestBooks) so each test chooses numbers, dates and status.
class BooksFixture : public ::testing::Test
{
protected:
    BooksFixture();
    ~BooksFixture() override;

    static void exec(const QString& sql);
    // The transaction as these books hold their entries: document "D<number>", detail
    // "Detail <number>", entered by ADMIN on its date, empty texts where none is given.
    static TestBooks::Transaction entered(TestBooks::Transaction t);
    static QStringList rows(const QString& sql) { return TemplateDatabase::rows(sql); }
    // Every row of the tables a close touches, for comparing before and after.
    static QStringList snapshot();
    static Currency money(const char* text);

    static QDate yearEnd() { return QDate(2006, 2, 28); }

    TemplateDatabase m_db{QDate(2006, 2, 15)};
    ScriptedDialogue m_boxes;
};
