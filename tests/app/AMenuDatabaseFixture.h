#pragma once

#include "AppTestFixture.h"

#include <QString>
#include <QStringList>

class AMenu;
class QWidget;

// Start-up and database commands against copies of the template database, logging in through
// the real login dialog.
class AMenuDatabaseTest : public AppTest
{
protected:
    void SetUp() override;

    // Each time the login dialog shows: types the user and the password and presses OK.
    void typeLogins(const QStringList& passwords);
    // The start-up with ADMIN logging in at the first try; the window shown.
    void start(AMenu& menu);
    // Books for the windows to show, in the open database: a small chart and one member.
    static void writeBooks();

    QString m_database;
    int m_loginsShown = 0;
    QWidget* m_lastDialog = nullptr;
};
