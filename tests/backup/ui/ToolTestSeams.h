#pragma once

#include "backup/ui/ToolClock.h"
#include "backup/ui/ToolFileChooser.h"
#include "backup/ui/ToolMessageBox.h"
#include "backup/ui/ToolVolumes.h"

#include <QDate>
#include <QProgressBar>
#include <QWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

class ArchiveDialogBase;

// Test files: random (incompressible) contents, writing with the folder made, reading back.
QByteArray randomBytes(qsizetype size, quint32 seed);
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// The dialog's widget of that object name; a missing one fails the test.
template <typename T>
T* child(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Sets hiddenDuringRun once the dialog is found hidden while its run still goes on.
void watchVisibilityDuringRun(ArchiveDialogBase& dialog, bool& hiddenDuringRun);

// True when the bar is drawn in the red of a failed run.
bool isFailedBar(const QProgressBar& bar);
// True when the bar as drawn shows red beyond its filled part, where the run stopped.
bool showsRed(QProgressBar& bar);

// Every seam of the backup tool's windows, scripted, installed while alive: message boxes answer
// from a queue, the file chooser returns queued paths, the date is fixed, and folders of a
// temporary folder stand in for the mounted volumes.
class ToolTestSeams final : public ToolMessageBox, public ToolFileChooser, public ToolClock, public ToolVolumes
{
public:
    struct Shown
    {
        QString text;
        Kind kind;
        Buttons buttons;
    };
    // Runs when its box shows; returns the answer.
    using Reply = std::function<Answer(const QString& text)>;

    ToolTestSeams();
    ~ToolTestSeams() override;
    ToolTestSeams(const ToolTestSeams&) = delete;
    ToolTestSeams& operator=(const ToolTestSeams&) = delete;

    // A folder "name" of the temporary folder, made and listed as a mounted volume.
    QString addVolume(const QString& name, const QString& label = QString());
    // Lists an existing folder (such as "/") as a volume too.
    void addVolumeAt(const QString& root) { m_volumes.append({root, QString()}); }
    void setRemovable(const QString& root) { m_removable = root; }
    // Takes a volume out of the list (a stick pulled out); its folder stays.
    void removeVolume(const QString& root);
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    // Free space answers, one per reading; when none is queued the reading is 100 MB for an
    // existing folder and unreadable (-1) otherwise.
    void queueFreeSpace(qint64 bytes) { m_freeSpace.push_back(bytes); }
    // Called with the path of every free-space reading, before it is answered.
    void onFreeSpace(std::function<void(const QString& path)> look) { m_onFreeSpace = std::move(look); }
    void setDate(const QDate& date) { m_date = date; }
    QString root() const { return m_root.path(); }

    void answer(Answer answer);
    void answerWith(Reply reply) { m_replies.push_back(std::move(reply)); }
    void answerFile(const QString& path) { m_files.push_back(path); } // empty = cancelled

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    int beeps() const { return m_beeps; }
    int freeSpaceReadings() const { return m_freeSpaceReadings; }
    std::vector<ToolFileChooser::Request> fileRequests() const { return m_requests; }
    bool allAnswersUsed() const { return m_replies.empty() && m_files.empty(); }

    Answer show(QWidget* parent, const QString& text, Kind kind, Buttons buttons) override;
    void beep() override { ++m_beeps; }
    QString openFile(QWidget* parent, const Request& request) override;
    QString saveFile(QWidget* parent, const Request& request) override;
    QDate today() override { return m_date; }
    QList<Volume> mounted() override { return m_volumes; }
    QString removableRoot() override { return m_removable; }
    qint64 freeSpace(const QString& path) override;
    qint64 totalSize(const QString& path) override;
    QString programFolder() override { return m_programFolder; }

private:
    QString nextFile(const Request& request);

    QTemporaryDir m_root;
    QList<Volume> m_volumes;
    QString m_removable;
    QString m_programFolder;
    QDate m_date{2026, 3, 5};
    std::deque<qint64> m_freeSpace;
    std::function<void(const QString& path)> m_onFreeSpace;
    int m_freeSpaceReadings = 0;
    std::deque<Reply> m_replies;
    std::deque<QString> m_files;
    std::vector<Shown> m_shown;
    std::vector<Request> m_requests;
    int m_beeps = 0;
};
