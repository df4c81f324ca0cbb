#pragma once

#include "ScriptedDialogue.h"
#include "TestSeams.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

class Database;
class Workspace;

// A fresh database in a temporary program folder holding the ledger and member tables, set up
// as the program's open database, with a logged-in user, a work date, a fixed clock, scripted
// boxes and the program's end turned into an exception.
class LedgerFixture : public ::testing::Test
{
protected:
    LedgerFixture();
    ~LedgerFixture() override;

    void exec(const QString& sql) const;
    // The first column of the first row of a query, Null when there is none.
    QVariant scalar(const QString& sql) const;
    long count(const QString& sql) const;
    QString serial(const QString& key) const;

    static QDate workDate() { return QDate(2006, 3, 15); }
    static QDate today() { return QDate(2006, 4, 2); }

    ProgramGlobalsGuard m_globals;
    TestProgramFolder m_folder;
    FixedClock m_clock{QDateTime(today(), QTime(10, 30))};
    EndProgramGuard m_end;
    ScriptedDialogue m_boxes;
    std::shared_ptr<Workspace> m_workspace;
    std::shared_ptr<Database> m_db;
};
