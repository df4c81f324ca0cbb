#include "reports/ui/ReportRun.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/preview/frmReport.h"
#include "platform/db/DaoError.h"

#include <new>
#include <optional>

namespace {

// Numbers of errors that do not come from the database engine, as the platform numbers them.
constexpr int OutOfMemory = 7;
constexpr int InvalidProcedureCall = 5;

void showError(int number, const QString& description)
{
    WindowSteps::ShowEngineError(DaoError(number, description), {.form = EngineError::Form::Numbered});
}

} // namespace

namespace ReportRun {

bool Run(QWidget* window, const std::function<void()>& report)
{
    // The message shows once the pointer is back.
    int number = 0;
    QString description;
    {
        // The hourglass on the window while the report runs, the default pointer after it.
        WaitCursor wait(window);
        try {
            report();
            return true;
        } catch (const DaoError& e) {
            number = e.number;
            description = e.description;
        } catch (const std::bad_alloc&) {
            number = OutOfMemory;
            description = QStringLiteral("Out of memory");
        } catch (const std::exception& e) {
            number = InvalidProcedureCall;
            description = QString::fromLocal8Bit(e.what());
        }
    }
    showError(number, description);
    return false;
}

void Show(QWidget* window, const std::function<ReportResult()>& report)
{
    std::optional<ReportResult> result;
    if (Run(window, [&] { result = report(); }) && result)
        frmReport::Show(std::move(*result));
}

} // namespace ReportRun
