/*
 * Decides when a form loads. It also reports a load that the file refused and then closes the form
 * through a queued call.
 */
#include "foundation/forms/FormLoad.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/WindowSteps.h"

#include <QMdiSubWindow>

bool FormLoad::Due(const QShowEvent& event)
{
    // Example: with EveryShowing, a program show reloads a loaded form, but a spontaneous show
    // does not. With FirstShowing, only Again() clears m_loaded.
    if (m_loaded && (m_when == FirstShowing || event.spontaneous()))
        return false;
    m_loaded = true;
    return true;
}

void FormLoad::RefusedLoad(QWidget* form, const DaoError& error)
{
    WindowSteps::ShowEngineError(error);
    CloseSoon(form);
}

void FormLoad::CloseSoon(QWidget* form)
{
    QMetaObject::invokeMethod(
        form,
        [form] {
            // Inside an MDI child window the frame is closed, not only the form.
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            (sub ? static_cast<QWidget*>(sub) : form)->close();
        },
        Qt::QueuedConnection);
}
