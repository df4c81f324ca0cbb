#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

// The HTML rendering of a page model: per page its header, body text lines, tables (one
// <table> per run of rows of one table) and pictures, then its footer. Every text is escaped.
namespace ReportHtmlWriter {

QString write(const ReportDocument& document, const QString& title = QString());
// The same HTML into the file, written page by page as it is made, so a report of thousands of
// pages never stands whole in memory. The file is put in place only when every byte of it was
// written (WholeFile); false with the reason in error leaves the file that was there.
bool writeFile(const ReportDocument& document, const QString& file, const QString& title, QString& error);

} // namespace ReportHtmlWriter
