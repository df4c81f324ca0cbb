#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

// A finished document written out whole as text, so two builds' printouts compare with diff:
// the fonts, the pictures' sizes, then every page with its size and every item with all it
// holds (kind, role, alignment, edges, header row, font, table, row, place to a hundredth of a
// twip, text).
namespace DocumentDump {

QString full(const ReportDocument& doc);
// Line breaks and backslashes written as escapes, so one item stays on one line.
QString escaped(QString text);

} // namespace DocumentDump
