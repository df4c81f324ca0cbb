#pragma once

#include "platform/format/Currency.h"

#include <QList>
#include <QString>
#include <array>

// One member's pledges for one year of the pledges window (0 this, 1 next, 2 the previous
// financial year): per account twelve monthly amounts and a special amount. Save replaces the
// stored pledges of that member and year as a whole; it shows nothing, the window does.
class clsPromises
{
public:
    struct Line
    {
        QString AccNo;
        std::array<Currency, 12> Months{};
        Currency Special;
    };

    void setMemberNo(const QString& memberNo) { m_memberNo = memberNo; }
    QString MemberNo() const { return m_memberNo; }
    void setYear(int year) { m_year = year; }
    int Year() const { return m_year; }
    // In the window's order; lines without an account are not stored.
    QList<Line>& Lines() { return m_lines; }

    // Deletes the member's pledges of the year and inserts the lines, all in one transaction.
    // Raises the engine's error with nothing changed: 3022 when an account appears twice
    // (FailingAccount names it), 3260 when another program holds the file past the wait, 3035
    // or 3043 when the disk is full or cannot be written.
    void Save();
    // The account of the line whose insert failed in the last Save.
    QString FailingAccount() const { return m_failingAccount; }

private:
    QString m_memberNo;
    int m_year = 0;
    QList<Line> m_lines;
    QString m_failingAccount;
};
