#include "AppTestFixture.h"

#include "app/SingleInstance.h"
#include "foundation/Globals.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

AppTest::AppTest()
{
    SingleInstance::SetLockFolder(m_lockDir.path());
    AppMessageBox.setPresenter([this](const QString& prompt, int style, const QString&) {
        m_messages.push_back({prompt, style});
        if (m_answers.empty())
            return 1;
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    });
}

AppTest::~AppTest()
{
    AppMessageBox.setPresenter({});
    SingleInstance::Release();
    SingleInstance::SetLockFolder({});
    for (QWidget* w : QApplication::topLevelWidgets())
        w->deleteLater();
    QApplication::processEvents();
}

QStringList AppTest::messageTexts() const
{
    QStringList out;
    for (const Message& m : m_messages)
        out << m.text;
    return out;
}

void AppTest::whenModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] {
        if (QWidget* w = QApplication::activeModalWidget())
            action(w);
        else
            whenModal(action);
    });
}
