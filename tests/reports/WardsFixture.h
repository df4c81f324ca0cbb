#pragma once

#include "ReportsFixture.h"

// The books of a few members in wards, on a financial year from March with the work date in
// its fourth month (15 June 2024). Account 003.001 Offerings is the one the ward statements
// report; the gifts on it in the year (all in March, April and June), by the ward on the
// transaction:
//
//   ward ""      M6  Erasmus, L        Apr 10.00
//   ward "1"     M1  Botha, J          Mar 100.00, Apr 50.00          (pledge 100.00 a month)
//   ward "1"     M3  Coetzee, A        Mar 30.00                      (pledges on 003.002 only)
//   ward "10"    O'2 O'Neil, P         Jun 200.00
//   ward "21"    (no member)           Jun 500.00
//   ward "A'dam" M5  Du Plessis, S     Mar 75.00
//   ward "1"     M1                    Feb 2024 999.00, before the year
//
// On 003.002 Building: ward "1A" M3 Apr 60.00; ward "21" M4 Apr 20.00 and a refund of 35.00
// in the same month. M7 Fourie has no transaction at all. Botha's postal address has two
// lines (CR LF), his street address 150 characters.
class WardsFixture : public ReportsFixture
{
protected:
    WardsFixture();

    // The transaction as a receipt of a member (none when empty) in a ward: type "R", document
    // "R<number>", detail "Receipt <number>", the given lines from number 1 on and the bank
    // line 0 of their opposite.
    static TestBooks::Transaction receipt(TestBooks::Transaction t);
};
