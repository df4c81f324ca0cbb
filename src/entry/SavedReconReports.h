#pragma once

#include <QString>
#include <QStringList>

// The saved reconciliation reports in a folder: only names of the form YYYYMMDD.GGG.MMM.rcs,
// in name order, and the line the reprint list shows for each.
namespace SavedReconReports {

QStringList List(const QString& folder);
// "005.001", two tabs, "31/01/2024" for 20240131.005.001.rcs.
QString Line(const QString& fileName);

} // namespace SavedReconReports
