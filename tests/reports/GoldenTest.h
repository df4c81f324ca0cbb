#pragma once

#include "ReportDump.h"
#include "TestSeams.h"

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <ostream>

// One report run compared with its expected document; the name is also the expected file's.
struct GoldenCase
{
    const char* name;
    ReportResult (*print)(const ReportOptions&);
    ReportOptions options;
};

inline void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.name;
}

// The report of each case over the fixture's books, on a fixed day: the footer carries the
// computer's date.
template <class Fixture>
class GoldenTest : public Fixture, public ::testing::WithParamInterface<GoldenCase>
{
protected:
    void expectGolden()
    {
        const GoldenCase& c = this->GetParam();
        const ReportResult result = c.print(c.options);
        ExpectGoldenDocument(Fixture::documentOf(result), QString::fromLatin1(c.name));
    }

    FixedClock m_clock{QDateTime(QDate(2024, 6, 20), QTime(10, 0))};
};
