#include "reports/financial/ReconReportReprint.h"

#include "foundation/Globals.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"
#include "platform/report/ReportFile.h"

#include <QDir>

namespace {

// Path/file access error, as the platform numbers it.
constexpr int FileAccessError = 75;

} // namespace

namespace ReconReportReprint {

ReportResult Print(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    PrintedReport printed;
    QString error;
    if (!ReportFile::load(QDir(ProgramServices::programFolder()).filePath(fileName), printed.document, &error))
        throw DaoError(FileAccessError, error);
    // The saved pages carry their own header; the export is titled with the congregation.
    printed.title = CongregationTitle;
    return printed;
}

} // namespace ReconReportReprint
