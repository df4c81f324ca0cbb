/*
 * Lists a folder's .rcs files, keeping only true report names, and builds each reprint list line
 * by slicing the name.
 */
#include "entry/SavedReconReports.h"

#include "entry/ReconReport.h"

#include <QDir>

namespace SavedReconReports {

QStringList List(const QString& folder)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.rcs")}, QDir::Files, QDir::Name)) {
        if (ReconReport::IsReportFileName(name))
            out << name;
    }
    return out;
}

QString Line(const QString& fileName)
{
    // Characters 9 to 15 hold the account part after "YYYYMMDD."; the date is turned round into
    // day/month/year.
    return fileName.mid(9, 7) + QStringLiteral("\t\t") + fileName.mid(6, 2) + u'/' + fileName.mid(4, 2) + u'/'
           + fileName.left(4);
}

} // namespace SavedReconReports
