#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

// A finished document written out as text, to compare documents whole.
namespace ReportDump {

// Every page and every item with all it holds (kind, role, place to a hundredth of a twip,
// alignment, edges, font, table and row, text): two documents with the same full dump draw the
// same pages.
QString full(const ReportDocument& doc);

// What a reader sees, without places: per page its orientation, then each item's kind, role,
// font and text, cells marked with their row and whether they head a column. A change of
// wording, font, rows or page breaks shows; a change of the font's measurements does not.
QString readable(const ReportDocument& doc);

} // namespace ReportDump

// Compares the document's readable dump with the expected file `<name>.txt` in the golden
// folder. A missing or different expected file fails the test; the dump is then written beside
// the build's tests as `<name>.actual.txt` for review. With VP_GOLDEN_WRITE=1 in the
// environment a missing or different expected file is written instead (the test still fails, so
// a run that writes never passes unnoticed).
void ExpectGoldenDocument(const ReportDocument& doc, const QString& name);
