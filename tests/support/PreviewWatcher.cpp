/*
 * Records each print preview as it is shown and closes it, through an event filter on the whole
 * application that lasts as long as the watcher.
 */
#include "PreviewWatcher.h"

#include "foundation/preview/frmReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

PreviewWatcher::PreviewWatcher()
{
    QCoreApplication::instance()->installEventFilter(this);
}

PreviewWatcher::~PreviewWatcher()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void PreviewWatcher::settle()
{
    // A fixed five rounds of events let queued closes run, along with the events those closes post
    // in turn.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool PreviewWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* preview = qobject_cast<frmReport*>(watched)) {
            m_shown.push_back(Shown{preview->document(), preview->title(), preview->windowModality() != Qt::NonModal});
            // The close is queued so the window finishes showing first; settle or the event loop
            // then runs it.
            QMetaObject::invokeMethod(preview, &QWidget::close, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
