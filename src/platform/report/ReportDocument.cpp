/*
 * Holds a report's pages and a font table that items point into by index; fontIndex appends each
 * font not yet present, and font answers any index out of range with a default.
 */
#include "platform/report/ReportDocument.h"

int ReportDocument::fontIndex(const ReportFont& font)
{
    // Documents use a handful of fonts: a linear search beats hashing here.
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font)
            return int(i);
    fonts.push_back(font);
    return int(fonts.size() - 1);
}

const ReportFont& ReportDocument::font(int index) const
{
    // A default-built ReportFont: size 10, not bold.
    static const ReportFont fallback;
    return index >= 0 && std::size_t(index) < fonts.size() ? fonts[std::size_t(index)] : fallback;
}

QStringList ReportDocument::texts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    // Filled only when the page's items are packed; otherwise read returns them in place.
    std::vector<ReportItem> buffer;
    for (const ReportItem& item : pages[std::size_t(page)].items.read(buffer))
        if (item.kind == ReportItem::Text || item.kind == ReportItem::Cell)
            out << item.text;
    return out;
}

void ReportDocument::clear()
{
    pages.clear();
    fonts.clear();
    pictures.clear();
}
