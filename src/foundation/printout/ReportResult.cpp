#include "foundation/printout/ReportResult.h"

#include "foundation/Globals.h"
#include "platform/widgets/StdDialogs.h"

ReportResult ReportResult::Message(const QString& text, int style)
{
    ReportResult result;
    result.m_message = text;
    result.m_style = style;
    return result;
}

ReportResult ReportResult::NoDocumentsFound()
{
    return Message(txt(QStringLiteral("Geen dokumente gevind|No documents found")), int(StdDialogs::Information));
}

ReportResult ReportResult::NoAccountsSelected()
{
    return Message(txt(QStringLiteral("Geen rekeninge is gekies|No accounts selected")), int(StdDialogs::Exclamation));
}
