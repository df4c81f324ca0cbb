#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <vector>

// For tests: while alive, every preview a printout shows is recorded here (its finished page
// model, whether it was modal, its page header) instead of being shown.
class ReportShowCapture
{
public:
    struct Shown
    {
        ReportDocument document;
        bool modal = true;
        QString header;
    };

    ReportShowCapture();
    ~ReportShowCapture();
    ReportShowCapture(const ReportShowCapture&) = delete;
    ReportShowCapture& operator=(const ReportShowCapture&) = delete;

    const std::vector<Shown>& shown() const { return m_shown; }

private:
    std::vector<Shown> m_shown;
};
