#pragma once

#include "members/clsPromises.h"

#include <QList>
#include <QString>

// The statements behind the member register, the member picker and the pledges window: what
// their lists show and the picks the picker marks. A filter is the grid's filter text as
// MemberListGrid builds it; an order is the columns after ORDER BY.
namespace MemberLists {

// The register: every member, or those the filter lets through, in the given order.
QString RegisterSource(const QString& filter, const QString& order);
// The picker without its order: every member, or those the filter lets through; with
// onlyDebitOrders, only members whose bank details a debit order needs are all filled in.
QString PickerSource(const QString& filter, bool onlyDebitOrders);
// Finds a member in a list by number.
QString MemberCriteria(const QString& memberNo);
// Clears every member's pick, as the picker does when it loads.
void ClearPicks();

// A pledge line as the pledges window shows it, with its account's name.
struct PledgeRow
{
    clsPromises::Line line;
    QString accName;
};
// The member's pledges of the year (0 this, 1 next, 2 the previous financial year), in the
// order the file gives them.
QList<PledgeRow> Pledges(const QString& memberNo, int year);

} // namespace MemberLists
