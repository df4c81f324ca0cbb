#include "reports/financial/ReconReportReprint.h"

#include "foundation/preview/frmReport.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"
#include "platform/report/VSPrinter.h"

#include <QDir>

namespace {

// Path/file access error, as the platform numbers it.
constexpr int FileAccessError = 75;

} // namespace

namespace ReconReportReprint {

void Show(const QString& fileName, frmReport& preview)
{
    if (fileName.isEmpty())
        return;
    VSPrinter& vp = preview.vp();
    // The renderer refuses a file it cannot read with False; the report run shows it.
    if (!vp.LoadDoc(QDir(ProgramServices::programFolder()).filePath(fileName), false))
        throw DaoError(FileAccessError, vp.LastError());
    preview.ShowModal();
}

} // namespace ReconReportReprint
