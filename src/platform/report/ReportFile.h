#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

// Our versioned report document file: a signature, a format version, the page model and a
// checksum over it. A file that is not ours, of a later version, or damaged is refused.
namespace ReportFile {

constexpr quint32 Version = 1;

// Written atomically: a failed save leaves an existing file as it was.
bool save(const ReportDocument& document, const QString& file, QString* error);
// On refusal, document is left as it was and error says why.
bool load(const QString& file, ReportDocument& document, QString* error);

QByteArray toBytes(const ReportDocument& document);
bool fromBytes(const QByteArray& bytes, ReportDocument& document, QString* error);

} // namespace ReportFile
