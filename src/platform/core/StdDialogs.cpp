/*
 * Keeps the test's object and the program's windows as unowned pointers in function-local statics.
 * Whoever registers an object must keep it alive for as long as it stays registered.
 */
#include "platform/core/StdDialogs.h"

namespace {

// What a program without dialog windows gets: every dialog closed at once, unanswered.
class ClosedDialogs final : public StdDialogs
{
public:
    // YesNoQuestion (36) masks to YesNo (4), so the answer is Cancel; OkOnly + Information (64)
    // masks to 0, so the answer is Ok.
    int msgBox(const QString&, int style, const QString&) override { return closedAnswer(style); }
    // Gives the results the interface defines for a cancel: an empty optional and empty file
    // names.
    std::optional<QString> inputBox(const QString&, const QString&, const QString&, int) override { return std::nullopt; }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString getExistingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

StdDialogs*& installed()
{
    static StdDialogs* p = nullptr;
    return p;
}

StdDialogs*& windows()
{
    static StdDialogs* p = nullptr;
    return p;
}

} // namespace

StdDialogs& StdDialogs::current()
{
    // The fallback is a static, so the reference current() returns stays valid for the whole run.
    static ClosedDialogs closed;
    if (installed())
        return *installed();
    return windows() ? *windows() : closed;
}

void StdDialogs::install(StdDialogs* dialogs)
{
    installed() = dialogs;
}

void StdDialogs::setWindows(StdDialogs* dialogs)
{
    windows() = dialogs;
}
