/*
 * Factories for a ReportResult that carries only a message: Message adds one note, and the two
 * fixed answers translate their text and pick an information or an exclamation style.
 */
#include "foundation/printout/ReportResult.h"

#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"

ReportResult ReportResult::Message(const QString& text, int style)
{
    ReportResult result;
    result.addMessage(text, style);
    return result;
}

ReportResult ReportResult::NoDocumentsFound()
{
    return Message(txt(QStringLiteral("Geen dokumente gevind|No documents found")), int(BoxCodes::Information));
}

ReportResult ReportResult::NoAccountsSelected()
{
    return Message(txt(QStringLiteral("Geen rekeninge is gekies|No accounts selected")), int(BoxCodes::Exclamation));
}
