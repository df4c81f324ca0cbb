#pragma once

#include <QString>

// A font of the page model: family, size in points, bold.
struct ReportFont
{
    QString name;
    double size = 10.0;
    bool bold = false;

    bool operator==(const ReportFont&) const = default;
};
