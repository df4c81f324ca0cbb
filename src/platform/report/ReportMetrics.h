#pragma once

#include "platform/report/ReportDocument.h"

#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <memory>
#include <vector>

// Font metrics of a document's fonts, in twips. A report font of n points is a Qt font of
// n * 20 pixels, so Qt measures in twips directly, whatever the screen or printer; the
// painter draws the same font under a scaling transform, so measured and drawn widths agree.
class ReportMetrics
{
public:
    explicit ReportMetrics(const ReportDocument& document) : m_document(&document) {}

    static QFont qfont(const ReportFont& font);

    const QFontMetricsF& of(int fontIndex);
    // Kept for the last few hundred texts of each font: every page measures its header and
    // footer again, and shaping a text costs more than all of a table row's layout.
    double width(int fontIndex, const QString& text);
    // Asked for every row and every text run: kept per font, as Qt finds them anew each time.
    double lineHeight(int fontIndex) { return kept(fontIndex).lineHeight; }
    double ascent(int fontIndex) { return kept(fontIndex).ascent; }
    // Whether the text fits in width. Plain ASCII text is summed from cached letter widths and
    // measured exactly only near the limit: table layout asks this for every cell, and shaping
    // each one would dominate the time of a long report.
    bool fits(int fontIndex, const QString& text, double width);
    // Forget everything (the document's fonts were replaced).
    void reset()
    {
        m_metrics.clear();
        m_ascii.clear();
        m_kept.clear();
        m_widths.clear();
    }

private:
    struct Kept
    {
        bool known = false;
        double lineHeight = 0;
        double ascent = 0;
    };
    const Kept& kept(int fontIndex);

    const ReportDocument* m_document;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
    std::vector<std::vector<double>> m_ascii; // per font: advances of characters 0..127
    std::vector<Kept> m_kept;
    std::vector<QHash<QString, double>> m_widths; // per font
};
