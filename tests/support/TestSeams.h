#pragma once

#include <QDateTime>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

// A left-button mouse event sent as the window system delivers it: at a time (ms) and a place
// on the screen, so that what counts as a double-click can be told.
void sendMouse(QWidget* w, QEvent::Type type, QPoint local, QPoint screen, quint64 at);

// While alive, ending the program throws ProgramEnded instead of leaving.
class EndProgramGuard
{
public:
    EndProgramGuard();
    ~EndProgramGuard();
    EndProgramGuard(const EndProgramGuard&) = delete;
    EndProgramGuard& operator=(const EndProgramGuard&) = delete;
};

// While alive, the program's clock stands at the given time (movable with set()).
class FixedClock
{
public:
    explicit FixedClock(const QDateTime& at);
    ~FixedClock();
    void set(const QDateTime& at) { m_at = at; }
    void advanceMs(qint64 ms) { m_at = m_at.addMSecs(ms); }

private:
    QDateTime m_at;
};

// While alive, the program folder is a fresh temporary folder; the settings store is a file in it.
class TestProgramFolder
{
public:
    TestProgramFolder();
    ~TestProgramFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
