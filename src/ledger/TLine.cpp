/*
 * Constructor storing one line's account number and signed amount as given.
 */
#include "ledger/TLine.h"

TLine::TLine(const QString& accNo, Currency amount) : m_accNo(accNo), m_amount(amount) {}
