#include "app/VarnholApplication.h"

#include "foundation/EngineError.h"
#include "foundation/forms/ProgramWindows.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "foundation/preview/frmReport.h"
#include "platform/db/DaoError.h"

#include <QScopedValueRollback>
#include <QWidget>

#include <stdexcept>

namespace {

// The window the event was meant for names the error in the log.
QString procedureOf(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        const QString name = widget->window()->objectName();
        if (!name.isEmpty())
            return name;
    }
    if (receiver && !receiver->objectName().isEmpty())
        return receiver->objectName();
    return receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("notify");
}

} // namespace

VarnholApplication::VarnholApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    InstallProgramWindows();
    frmReport::InstallPreview();
}

VarnholApplication::~VarnholApplication() = default;

bool VarnholApplication::notify(QObject* receiver, QEvent* event)
{
    // One pointer captured: the delivery needs no allocation, whatever the event.
    const struct
    {
        VarnholApplication* application;
        QObject* receiver;
        QEvent* event;
    } delivery{this, receiver, event};
    return Guarded(receiver, [&delivery] {
        return delivery.application->QApplication::notify(delivery.receiver, delivery.event);
    });
}

bool VarnholApplication::Guarded(QObject* receiver, const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const DaoError& e) {
        // A damaged file ends the program here as everywhere, never shown as one more error.
        EngineError::EndIfDamaged(procedureOf(receiver), e);
        showUncaught(receiver, e.number, e.description);
    } catch (const std::overflow_error&) {
        // A sum of amounts beyond what an amount can hold: the engine's own overflow error.
        showUncaught(receiver, 6, QStringLiteral("Overflow"));
    } catch (const std::out_of_range& e) {
        // A line or item asked for that is not there (TLines by key or position).
        showUncaught(receiver, 9, QStringLiteral("Subscript out of range - ") + QString::fromLocal8Bit(e.what()));
    } catch (const std::bad_alloc&) {
        showUncaught(receiver, 7, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        // Whatever else the program's own code throws (the password hashing, say): the window
        // it came from stays.
        showUncaught(receiver, 5, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void VarnholApplication::showUncaught(QObject* receiver, int number, const QString& description)
{
    modCommon::LogError(procedureOf(receiver), number, description);
    // One box at a time: errors that come while it is up (a repaint meeting the same locked
    // file, say) are logged only.
    static bool showing = false;
    if (!showing) {
        const QScopedValueRollback<bool> shown(showing, true);
        WindowSteps::ShowEngineError(DaoError(number, description));
    }
}
