#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

class QPainter;

// Draws pages of a page model with QPainter, on whatever device the painter paints; printing
// and PDF are the view's (ReportPrinting), so that reports need no print support.
namespace ReportPainter {

// Draws page (0-based) with the painter's coordinates in twips from the page's top left
// corner. The paper itself is the caller's.
void paintPage(QPainter& painter, const ReportDocument& document, int page);

} // namespace ReportPainter
