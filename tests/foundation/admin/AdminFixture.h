#pragma once

#include "FindsControls.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestSeams.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

// A copy of the template database opened with ADMIN logged in (English), with every box and
// file choice scripted.
class AdminFixture : public ::testing::Test, protected FindsControls
{
protected:
    // The first column of each row a query returns, as text.
    static QStringList column(const QString& sql);
    static int count(const QString& sql);

    TemplateDatabase m_db;
    ScriptedDialogue m_boxes;
};
