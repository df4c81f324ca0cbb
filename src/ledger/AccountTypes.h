#pragma once

// The AccTypes rows the program decides by (TypeNo). Types 2 to 99 are group types, 100 and
// above account types; the chart shows the bank details for a bank account only.
namespace AccountType {

constexpr long Ledger = 1; // the root account 001.000
constexpr long BalanceSheet = 2;
constexpr long IncomeAndExpenditure = 3;
constexpr long Account = 100;
constexpr long BankAccount = 110;
constexpr long Cash = 120;

} // namespace AccountType
