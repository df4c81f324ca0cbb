/*
 * Holds the options-panel set-up of each report key in one constant table and finds an entry by
 * its key. Members an entry does not name keep ReportSetup's defaults: period 0, nothing enabled,
 * no caption change. The entries use designated initializers, which must follow ReportSetup's
 * member order.
 */
#include "reports/menu/ReportSetup.h"

#include <iterator>

namespace {

using C = ReportSetup::Control;

// on sets a caption and enables the control.
constexpr C on(const char* caption)
{
    return C{caption, true};
}
// Sets a caption but leaves the control disabled; the document lists use it for their page-break
// box.
constexpr C shownOff(const char* caption)
{
    return C{caption, false};
}
// A null caption with enabled set: WYKContribs uses it to enable chkLevel under whatever caption
// the box already had.
constexpr C keptOn{nullptr, true};

// Captions shared by several entries, each an Afrikaans and an English text split by '|'.
const char* const AccountNo = "Rekening nr|Account no";
const char* const AccountName = "Rekening naam|Account name";
const char* const EachAccountPage = "Elke rekening op 'n aparte bladsy|Each account on separate page";
const char* const EachGroupPage = "Elke rekeninggroep op 'n aparte bladsy|Each accountgroup on separate page";
const char* const EachWardPage = "Elke wyk op 'n aparte bladsy|Each ward on separate page";
const char* const OnlyContributors = "Slegs lidmate wat bydraes gemaak het|Only members that have made contributions";
const char* const OnlyPromisers = "Slegs lidmate wat beloftes gemaak het|Only members that have made promises";

// clang-format off
const ReportSetup Setups[] = {
    {.key = "FINTrial", .period = 3, .dates = ReportSetup::DateTo, .opt1 = on(AccountNo), .opt2 = on(AccountName)},
    {.key = "FINInExp", .periodEnabled = true, .dates = ReportSetup::BothDates, .opt1 = on("Saldo|Balance"),
     .opt2 = on("Rekening nommer|Account number"), .opt3 = on("Departemente|Departments")},
    {.key = "FINLedger", .periodEnabled = true, .dates = ReportSetup::BothDates, .opt1 = on(AccountNo),
     .opt2 = on(AccountName), .pageBreaks = on(EachAccountPage), .accounts = true},
    {.key = "FINBalance", .period = 3, .dates = ReportSetup::DateTo},
    {.key = "BudPlanning", .pageBreaks = on(EachGroupPage)},
    {.key = "BudSummary", .pageBreaks = on(EachGroupPage), .summary = on("Slegs opsomming|Only summary")},
    {.key = "BudgetMonth", .pageBreaks = on(EachGroupPage)},
    {.key = "BudMonth", .pageBreaks = on(EachGroupPage), .level = on("Wys begrote syfers|Show budgeted figures"),
     .summary = on("Wys verskil|Show difference")},
    {.key = "BudCumul", .pageBreaks = on(EachGroupPage), .level = on("Wys begrote syfers|Show budgeted figures"),
     .summary = on("Wys verskil|Show difference")},
    {.key = "MEMContribSummary", .period = 1, .pageBreaks = on(EachWardPage), .filter = true},
    {.key = "MEMContribs", .periodEnabled = true, .pageBreaks = on(EachWardPage),
     .summary = on("Slegs opsomming|Summary only"), .accounts = true},
    {.key = "MEMNoContribs", .periodEnabled = true, .pageBreaks = on(EachWardPage), .summary = on(OnlyPromisers)},
    {.key = "MEMStatement", .period = 1, .pageBreaks = on("Elke lidmaat op 'n aparte bladsy|Each member on separate page"),
     .level = on(OnlyContributors), .summary = on(OnlyPromisers), .summary2 = on("Wys beloftes|Show promises")},
    {.key = "WYKContribs", .period = 1, .pageBreaks = on(EachWardPage), .level = keptOn, .filter = true,
     .accounts = true},
    {.key = "MEMBriewe", .period = 1, .periodEnabled = true, .level = on(OnlyContributors), .summary = on(OnlyPromisers),
     .accounts = true},
    {.key = "OthChequelist", .periodEnabled = true, .dates = ReportSetup::BothDates, .opt1 = on("Datum|Date"),
     .opt2 = on("Dok nr|Doc No"), .pageBreaks = shownOff(EachAccountPage), .summary = on("Wys detail|Show detail")},
    {.key = "OthReceiptlist", .periodEnabled = true, .dates = ReportSetup::BothDates, .opt1 = on("Datum|Date"),
     .opt2 = on("Dok nr|Doc No"), .pageBreaks = shownOff(EachAccountPage), .summary = on("Wys detail|Show detail")},
    {.key = "OthReceiptAnal", .periodEnabled = true, .dates = ReportSetup::BothDates,
     .pageBreaks = shownOff(EachAccountPage)},
    {.key = "OthJournallist", .periodEnabled = true, .dates = ReportSetup::BothDates, .opt1 = on("Datum|Date"),
     .opt2 = on("Dok nr|Doc No"), .pageBreaks = shownOff(EachAccountPage)},
    {.key = "OthContribBook"},
    {.key = "OthReceipt"},
    {.key = "OthRecon"},
    {.key = "OthAccList", .opt1 = on(AccountNo), .opt2 = on(AccountName),
     .pageBreaks = on("Elke groep op 'n aparte bladsy|Each group on separate page")},
    {.key = "OthExport", .report = false, .exportDialog = true},
};
// clang-format on

} // namespace

namespace ReportSetups {

// A linear search in table order: the first entry whose key matches exactly, case included, is
// returned. A group node's key, or any key not in the table, gives nullptr.
const ReportSetup* Find(const QString& key)
{
    for (const ReportSetup& s : Setups)
        if (key == QLatin1String(s.key))
            return &s;
    return nullptr;
}

} // namespace ReportSetups
