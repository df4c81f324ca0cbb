#pragma once

// The account types of table AccTypes that the program acts on (Accounts.AccType).
namespace AccountType {

constexpr long IncomeExpenditure = 3;
constexpr long Bank = 110;
// Cash and the like: money received and deposited.
constexpr long CashLike = 120;

} // namespace AccountType
