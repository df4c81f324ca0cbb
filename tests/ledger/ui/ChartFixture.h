#pragma once

#include "FindsControls.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"

#include "platform/format/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

// A copy of the template database opened with ADMIN logged in (English), scripted boxes, and
// helpers that write a small chart of accounts (TestBooks), postings and budgets straight into
// the tables.
class ChartFixture : public ::testing::Test, protected FindsControls
{
protected:
    ChartFixture();
    ~ChartFixture() override;

    static void exec(const QString& sql);
    static QVariant scalar(const QString& sql);
    static Currency money(const QString& sql);
    static int count(const QString& sql);

    // A posted transaction of the given type with one line on the account.
    void post(const QString& type, const QString& accNo, const QString& amount);
    static void addBudget(const QString& accNo, int year, const QString& total, const QString& month = QStringLiteral("0"));
    // A realistic small church chart: root, a bank, cash, income and expense groups.
    static void smallChart();

    TemplateDatabase m_db;
    ScriptedDialogue m_boxes;
    int m_nextTNo = 1;
};
