#pragma once

#include "platform/report/ReportDocument.h"

#include <QObject>
#include <QString>
#include <vector>

// While alive, every print preview the program shows is recorded (its document, the title of its
// export, whether it waits) and then closed, as a user would close it, so a test can drive a
// window that shows previews and read what they showed.
class PreviewWatcher : public QObject
{
public:
    struct Shown
    {
        ReportDocument document;
        QString title;
        bool modal = true;
    };

    PreviewWatcher();
    ~PreviewWatcher() override;

    const std::vector<Shown>& shown() const { return m_shown; }
    // Lets the previews shown without waiting be seen and closed.
    void settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<Shown> m_shown;
};
