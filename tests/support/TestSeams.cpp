#include "TestSeams.h"

#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"
#include "platform/widgets/StdDialogs.h"

#include <gtest/gtest.h>

EndProgramGuard::EndProgramGuard()
{
    ProgramServices::setEndProgramHandler([](int code) { throw ProgramEnded{code}; });
}

EndProgramGuard::~EndProgramGuard()
{
    ProgramServices::setEndProgramHandler({});
}

FixedClock::FixedClock(const QDateTime& at) : m_at(at)
{
    ProgramServices::setClock([this] { return m_at; });
}

FixedClock::~FixedClock()
{
    ProgramServices::setClock({});
}

TestProgramFolder::TestProgramFolder()
{
    ProgramServices::setProgramFolder(m_dir.path());
    SettingsStore::setStoreFile(m_dir.filePath(QStringLiteral("settings.ini")));
}

TestProgramFolder::~TestProgramFolder()
{
    ProgramServices::setProgramFolder({});
    SettingsStore::setStoreFile({});
}

ScriptedStdDialogs::ScriptedStdDialogs()
{
    StdDialogs::install(this);
}

ScriptedStdDialogs::~ScriptedStdDialogs()
{
    StdDialogs::install(nullptr);
}

QStringList ScriptedStdDialogs::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}

int takeMsgBoxAnswer(std::deque<int>& queue, const QString& prompt, int style)
{
    if (queue.empty()) {
        if ((style & 0x0F) == StdDialogs::OkOnly)
            return StdDialogs::Ok;
        ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
        return StdDialogs::Cancel;
    }
    const int r = queue.front();
    queue.pop_front();
    return r;
}

std::optional<QString> takeInputAnswer(std::deque<std::pair<bool, QString>>& queue, const QString& prompt)
{
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    const auto [answered, text] = queue.front();
    queue.pop_front();
    if (!answered)
        return std::nullopt;
    return text;
}

int ScriptedStdDialogs::msgBox(const QString& prompt, int style, const QString& title)
{
    m_shown.push_back({QStringLiteral("msgbox"), prompt, title, style});
    if (m_onMsgBox)
        m_onMsgBox();
    return takeMsgBoxAnswer(m_msg, prompt, style);
}

std::optional<QString> ScriptedStdDialogs::inputBox(const QString& prompt, const QString& title, const QString&,
                                                    int maxLength)
{
    m_shown.push_back({QStringLiteral("inputbox"), prompt, title, 0, maxLength});
    std::optional<QString> answer = takeInputAnswer(m_input, prompt);
    if (answer && maxLength > 0)
        answer->truncate(maxLength);
    return answer;
}

QString ScriptedStdDialogs::nextFile(const QString& kind, const QString& caption)
{
    m_shown.push_back({kind, caption, QString(), 0});
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << caption.toStdString();
        return {};
    }
    const QString r = m_files.front();
    m_files.pop_front();
    return r;
}

QString ScriptedStdDialogs::getOpenFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return nextFile(QStringLiteral("open"), caption);
}

QString ScriptedStdDialogs::getSaveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return nextFile(QStringLiteral("save"), caption);
}

QString ScriptedStdDialogs::getExistingDirectory(QWidget*, const QString& caption, const QString&)
{
    return nextFile(QStringLiteral("folder"), caption);
}
