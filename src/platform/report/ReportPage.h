#pragma once

#include "platform/report/ReportItems.h"

// One page of the model, in drawing order.
struct ReportPage
{
    double width = 0;  // twips
    double height = 0;
    ReportItems items;

    bool landscape() const { return width > height; }
    bool operator==(const ReportPage&) const = default;
};
