/*
 * Drives the reports menu for tests: ShowActive shows a menu and waits until it is active, choose
 * selects a tree node by the key held in its user data and runs the menu's click handler, and
 * press clicks a button found by object name.
 */
#include "MenuDriver.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

void ShowActive(frmReportsMenu& menu)
{
    // The menu is a member, not a heap object, so deleting it on close would free it twice.
    menu.setAttribute(Qt::WA_DeleteOnClose, false);
    menu.show();
    menu.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&menu));
}

MenuDriver::MenuDriver()
{
    ShowActive(m_menu);
}

void MenuDriver::choose(const char* key)
{
    auto* tree = m_menu.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    // There is no break, so the last matching node wins; with no match the current item stays and
    // the click still runs.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key))
            tree->setCurrentItem(*it);
    m_menu.tvTree_Click();
}

void MenuDriver::press(const char* button)
{
    auto* found = m_menu.findChild<QPushButton*>(QLatin1String(button));
    // A failed ASSERT returns from this function, so a missing button is never clicked.
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}
