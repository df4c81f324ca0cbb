/*
 * Gives each test a private lock folder for the single-instance check, clears the lock and
 * leftover top-level windows afterwards, and reads back the message boxes that the scripted
 * dialogue recorded.
 */
#include "AppTestFixture.h"

#include "app/SingleInstance.h"
#include "foundation/Globals.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

AppTest::AppTest()
{
    SingleInstance::SetLockFolder(m_lockDir.path());
}

AppTest::~AppTest()
{
    SingleInstance::Release();
    SingleInstance::SetLockFolder({});
    // deleteLater only queues the deletion; the processEvents call below carries it out before the
    // next test starts.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->deleteLater();
    QApplication::processEvents();
}

std::vector<AppTest::Message> AppTest::messages() const
{
    std::vector<Message> out;
    // Only entries of kind "msgbox" are kept; other recorded dialogues are skipped.
    for (const ScriptedDialogue::Shown& s : m_dialogs.shown())
        if (s.kind == QStringLiteral("msgbox"))
            out.push_back({s.prompt, s.style, s.captions});
    return out;
}

QStringList AppTest::messageTexts() const
{
    QStringList out;
    for (const Message& m : messages())
        out << m.text;
    return out;
}

void AppTest::whenModal(std::function<void(QWidget*)> action)
{
    // A zero-delay timer runs once the event loop turns. With no modal widget up yet, it schedules
    // itself again, so it retries until one is shown.
    QTimer::singleShot(0, [action] {
        if (QWidget* w = QApplication::activeModalWidget())
            action(w);
        else
            whenModal(action);
    });
}
