#pragma once

#include "foundation/Outcome.h"
#include "platform/report/ReportDocument.h"

#include <QString>
#include <optional>
#include <vector>

// A finished printout: its page model and the title its HTML export carries (the last line of
// its page header).
struct PrintedReport
{
    ReportDocument document;
    QString title;
};

// What a report gives its caller: the finished printout to show, or, when it makes none, the
// message the caller shows instead ("No documents found", "No accounts selected", ...). A
// printout may come with messages of its own, shown before it (an account of a list without
// documents). The report itself shows nothing. A report left with nothing at all to say (a
// cancelled choice) gives neither.
class ReportResult : public Outcome
{
public:
    ReportResult() = default;
    ReportResult(PrintedReport printed) : m_printed(std::move(printed)) {}

    // The message, already in the user's language, in the given message-box style.
    static ReportResult Message(const QString& text, int style);
    // The document lists' answer when they find nothing.
    static ReportResult NoDocumentsFound();
    // The answer of a report that prints the selected accounts when none is selected.
    static ReportResult NoAccountsSelected();

    bool hasDocument() const { return m_printed.has_value(); }
    const PrintedReport& printed() const { return *m_printed; }
    PrintedReport& printed() { return *m_printed; }
    const ReportDocument& document() const { return m_printed->document; }

private:
    std::optional<PrintedReport> m_printed;
};
