#pragma once

#include "FindsControls.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"
#include "TestSeams.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

// A copy of the template database with ADMIN logged in (English), scripted program and standard
// boxes; members, accounts and pledges are written straight into the tables (TestBooks).
class RegistersFixture : public ::testing::Test, protected FindsControls
{
protected:
    RegistersFixture();
    ~RegistersFixture() override;

    static void exec(const QString& sql, const QVariantList& parameters = {});
    static QVariant scalar(const QString& sql, const QVariantList& parameters = {});
    static QStringList rows(const QString& sql) { return TemplateDatabase::rows(sql); }

    // A few members in three wards and a small chart.
    static void smallRegister();

    TemplateDatabase m_db;
    ScriptedDialogue m_boxes;
};
