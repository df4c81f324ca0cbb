#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

class QPainter;
class QPrinter;

// Draws pages of a page model with QPainter: on screen, on a printer and into PDF.
namespace ReportPainter {

// Draws page (0-based) with the painter's coordinates in twips from the page's top left
// corner. The paper itself is the caller's.
void paintPage(QPainter& painter, const ReportDocument& document, int page);

// Prints pages from..to (1-based, inclusive; 0 for all) onto the printer, each page in its
// own orientation. False when the printer cannot be started.
bool print(const ReportDocument& document, QPrinter& printer, int fromPage = 0, int toPage = 0);

bool writePdf(const ReportDocument& document, const QString& file);

} // namespace ReportPainter
