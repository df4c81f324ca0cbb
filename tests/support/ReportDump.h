#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

// A finished document written out as text, to compare documents whole.
namespace ReportDump {

// Every page and every item with all it holds (kind, role, place to a hundredth of a twip,
// alignment, edges, font, table and row, text): two documents with the same full dump draw the
// same pages.
QString full(const ReportDocument& doc);

// What a reader sees, without places: per page its orientation, then one line per text run,
// line, picture and table row. A row's cells stand in order, separated by " | " (a '|' in a
// text is written "\\|"); "row H:" starts a column-header row and "-- table" a new table. A
// font is named in brackets where it differs from the one before on the page. A change of
// wording, font, rows or page breaks shows on the lines it touches; a change of the font's
// measurements does not.
QString readable(const ReportDocument& doc);

} // namespace ReportDump

// Compares the document's readable dump with the expected file `<name>.txt` in the golden
// folder. A missing or different expected file fails the test, and a different one names the
// lines that differ; the dump is then written beside the build's tests as `<name>.actual.txt`
// for review. With VP_GOLDEN_WRITE=1 in the environment a missing or different expected file is
// written instead (the test still fails, so a run that writes never passes unnoticed).
void ExpectGoldenDocument(const ReportDocument& doc, const QString& name);
