#pragma once

#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"

#include <QString>
#include <memory>

class clsTransaction;

// A template database with English texts, a few accounts with and without bank details, and
// members with bank details; the platform's boxes and dialogs are scripted.
class BatchFixture
{
public:
    BatchFixture();
    ~BatchFixture();

    ScriptedDialogue& dialogs() { return m_dialogs; }

    // Accounts: control (no bank details), nominated code 5, code 0, code Null, empty branch,
    // empty account number.
    static const QString Control;
    static const QString Nominated5;
    static const QString Nominated0;
    static const QString NominatedNull;
    static const QString NoBranch;
    static const QString NoAccountNo;

    // A receipt of the member for the amount, its first line on the control account.
    static clsTransaction receipt(const QString& memberNo, const QString& amount, const QString& detail = QString());

private:
    TemplateDatabase m_db;
    ScriptedDialogue m_dialogs;
};
