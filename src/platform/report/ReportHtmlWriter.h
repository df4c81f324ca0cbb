#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

// The HTML rendering of a page model: per page its header, body text lines, tables (one
// <table> per run of rows of one table) and pictures, then its footer. Every text is escaped.
namespace ReportHtmlWriter {

QString write(const ReportDocument& document, const QString& title = QString());

} // namespace ReportHtmlWriter
