#pragma once

#include "ScriptedAppBoxes.h"
#include "TemplateDatabase.h"
#include "TestSeams.h"

#include "platform/format/Currency.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <ostream>
#include <utility>
#include <vector>

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out);

// A copy of the template database opened as the program opens it (English, financial year
// from March, work date 15 February 2006), with a small chart of accounts, scripted boxes and
// the program's end turned into an exception. Transactions are written straight into the
// tables so each test chooses numbers, dates and status.
class BooksFixture : public ::testing::Test
{
protected:
    BooksFixture();
    ~BooksFixture() override;

    using Lines = std::vector<std::pair<QString, Currency>>;

    static void exec(const QString& sql);
    static void addAccount(const QString& accNo, int accType, const QString& name, bool group = false);
    static void addTransaction(const QString& tNo, const QDate& date, const QString& type, const Lines& lines,
                               const QString& status = QString());
    static QStringList rows(const QString& sql) { return TemplateDatabase::rows(sql); }
    // Every row of the tables a close touches, for comparing before and after.
    static QStringList snapshot();
    static Currency money(const char* text);

    static QDate yearEnd() { return QDate(2006, 2, 28); }

    TemplateDatabase m_db{QDate(2006, 2, 15)};
    ScriptedAppBoxes m_boxes;
    ScriptedStdDialogs m_std;
};
