#pragma once

#include <QList>
#include <QString>

// The accounts the report menu offers to choose from: every account that is no group (a minor
// number other than 0), and the root account.
namespace ReportAccounts {

struct Account
{
    QString accNo;
    QString accName;
};

// By number, or else by name.
QList<Account> List(bool byNumber);

} // namespace ReportAccounts
