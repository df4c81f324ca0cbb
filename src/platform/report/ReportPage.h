#pragma once

#include "platform/report/ReportItem.h"

#include <vector>

// One page of the model, in drawing order.
struct ReportPage
{
    double width = 0;  // twips
    double height = 0;
    std::vector<ReportItem> items;

    bool landscape() const { return width > height; }
    bool operator==(const ReportPage&) const = default;
};
