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
    // The texts of the messages shown since the first `from` of them.
    QStringList messagesSince(size_t from) const;
    // Closes the database a case opened and lets the next case start the program again.
    static void closeForNextCase();

    QString m_database;
    int m_loginsShown = 0;
    QWidget* m_lastDialog = nullptr;
};
