#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

class QPrinter;

// Puts a page model on paper or into PDF. Kept in the view so that the report libraries, which
// only lay out documents, need no print support.
namespace ReportPrinting {

// Prints pages from..to (1-based, inclusive; 0 for all) onto the printer, each page in its
// own orientation. False when the printer cannot be started.
bool print(const ReportDocument& document, QPrinter& printer, int fromPage = 0, int toPage = 0);

bool writePdf(const ReportDocument& document, const QString& file);

} // namespace ReportPrinting
