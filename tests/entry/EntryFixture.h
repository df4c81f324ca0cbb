#pragma once

#include "FindsControls.h"
#include "PreviewWatcher.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"
#include "TestSeams.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

class DataGrid;

// A copy of the template database with ADMIN logged in (English), scripted program and standard
// boxes, every preview shown (a receipt, the reconciliation report) seen and closed, and a small
// set of books: a bank account 005.012, cash 005.013, a few income and expense accounts, written
// straight into the tables (TestBooks).
class EntryFixture : public ::testing::Test, protected FindsControls
{
protected:
    EntryFixture();
    ~EntryFixture() override;

    static void exec(const QString& sql, const QVariantList& parameters = {});
    static QVariant scalar(const QString& sql, const QVariantList& parameters = {});
    static QStringList rows(const QString& sql, const QVariantList& parameters = {})
    {
        return TemplateDatabase::rows(sql, parameters);
    }

    // The transaction as the entry stores one: an empty detail unless given.
    static TestBooks::Transaction posted(TestBooks::Transaction t);
    static void smallBooks();
    // The stored lines of the transactions after the given TNo, as "TNo|TSeq|AccNo|Amount".
    static QStringList linesAfter(int tno);

    // One grid column's shown texts, top to bottom.
    static QStringList gridTexts(const DataGrid& grid, int column);

    TemplateDatabase m_db;
    ScriptedDialogue m_boxes;
    PreviewWatcher m_previews;
    int m_beeps = 0;
};
