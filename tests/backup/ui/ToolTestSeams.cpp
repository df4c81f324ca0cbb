/*
 * Helpers shared by the tool tests, and the ToolTestSeams double that stands between the tool and
 * message boxes, file choosers, the clock and volumes. The constructor installs one instance for
 * all four and the destructor installs null for all four, so one instance is in effect at a time.
 * Message boxes and file choosers are answered from first-in first-out queues filled before the
 * action; every request is recorded first, and an empty queue fails the test and answers Cancel or
 * an empty name. Volumes are folders under m_root, and free space comes from queued readings
 * before a fixed fallback.
 */
#include "ToolTestSeams.h"

#include "backup/ui/ArchiveDialogBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPalette>
#include <QProgressBar>
#include <QRandomGenerator>
#include <gtest/gtest.h>

// Fills size/4 whole 32-bit words; the same seed always gives the same bytes.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made first, so any path under a volume can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty one compare
    // equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void watchVisibilityDuringRun(ArchiveDialogBase& dialog, bool& hiddenDuringRun)
{
    // The previous handler is copied into the wrapper and called after the check, so the dialog's
    // own progress handling still runs; the dialog must outlive the handler.
    TBackupFile::TProgressEvent shown = dialog.BackupFile().OnProgress;
    dialog.BackupFile().OnProgress = [&dialog, &hiddenDuringRun, shown](TBackupFile& sender, const std::string& file,
                                                                         TPercentage percent, bool& proceed) {
        hiddenDuringRun = hiddenDuringRun || (sender.IsBusy() && !dialog.isVisible());
        shown(sender, file, percent, proceed);
    };
}

bool isFailedBar(const QProgressBar& bar)
{
    const QColor chunk = bar.palette().color(QPalette::Highlight);
    // A clearly red highlight: red above 150, green and blue below 80.
    return chunk.red() > 150 && chunk.green() < 80 && chunk.blue() < 80;
}

bool showsRed(QProgressBar& bar)
{
    const QImage image = bar.grab().toImage();
    // Samples one pixel at seven eighths of the width, half the height: a 200 by 20 bar is read at
    // (175, 10).
    const QColor c = image.pixelColor(image.width() - image.width() / 8, image.height() / 2);
    return c.red() > 200 && c.green() < c.red() - 40 && c.blue() < c.red() - 40;
}

ToolTestSeams::ToolTestSeams()
{
    ToolMessageBox::install(this);
    ToolFileChooser::install(this);
    ToolClock::install(this);
    ToolVolumes::install(this);
}

ToolTestSeams::~ToolTestSeams()
{
    ToolMessageBox::install(nullptr);
    ToolFileChooser::install(nullptr);
    ToolClock::install(nullptr);
    ToolVolumes::install(nullptr);
}

QString ToolTestSeams::addVolume(const QString& name, const QString& label)
{
    const QString path = m_root.filePath(name);
    QDir().mkpath(path);
    m_volumes.append({path, label});
    return path;
}

void ToolTestSeams::removeVolume(const QString& root)
{
    m_volumes.removeIf([&](const Volume& volume) { return volume.rootPath == root; });
    // A removed volume also stops being the removable one.
    if (m_removable == root)
        m_removable.clear();
}

void ToolTestSeams::answer(Answer answer)
{
    m_replies.push_back([answer](const QString&) { return answer; });
}

QStringList ToolTestSeams::texts() const
{
    QStringList result;
    for (const Shown& shown : m_shown)
        result.append(shown.text);
    return result;
}

ToolMessageBox::Answer ToolTestSeams::show(QWidget*, const QString& text, Kind kind, Buttons buttons)
{
    // The box is recorded before the queue is checked, so an unanswered box still appears in
    // texts().
    m_shown.push_back({text, kind, buttons});
    if (m_replies.empty()) {
        ADD_FAILURE() << "message box with no answer queued: " << text.toStdString();
        return Answer::Cancel;
    }
    Reply reply = std::move(m_replies.front());
    m_replies.pop_front();
    return reply(text);
}

QString ToolTestSeams::nextFile(const Request& request)
{
    m_requests.push_back(request);
    if (m_files.empty()) {
        ADD_FAILURE() << "file chooser with no answer queued: " << request.title.toStdString();
        return {};
    }
    QString path = m_files.front();
    m_files.pop_front();
    return path;
}

QString ToolTestSeams::openFile(QWidget*, const Request& request)
{
    return nextFile(request);
}

QString ToolTestSeams::saveFile(QWidget*, const Request& request)
{
    return nextFile(request);
}

qint64 ToolTestSeams::freeSpace(const QString& path)
{
    // Readings are counted and the hook is called before any answer is chosen.
    ++m_freeSpaceReadings;
    if (m_onFreeSpace)
        m_onFreeSpace(path);
    if (!m_freeSpace.empty()) {
        const qint64 bytes = m_freeSpace.front();
        m_freeSpace.pop_front();
        return bytes;
    }
    // With no queued reading, an existing parent folder reports 100,000,000 bytes free and any
    // other path -1.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? 100'000'000 : -1;
}

qint64 ToolTestSeams::totalSize(const QString& path)
{
    // An existing parent folder reports 1,000,000,000 bytes in total, any other path -1.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? 1'000'000'000 : -1;
}
