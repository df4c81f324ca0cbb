#pragma once

#include "platform/report/ReportFont.h"
#include "platform/report/ReportPage.h"

#include <QImage>
#include <QStringList>
#include <vector>

// The page model of a finished report: laid out once, then drawn on screen, printed, written as
// HTML or saved, never laid out again.
class ReportDocument
{
public:
    std::vector<ReportPage> pages;
    std::vector<ReportFont> fonts;
    std::vector<QImage> pictures;

    int pageCount() const { return int(pages.size()); }
    // The index of the font, added when new.
    int fontIndex(const ReportFont& font);
    const ReportFont& font(int index) const;

    // The texts of a page in drawing order (text runs and cell lines), for checks and search.
    QStringList texts(int page) const;
    void clear();

    bool operator==(const ReportDocument&) const = default;
};
