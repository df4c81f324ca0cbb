#pragma once

#include "platform/report/ReportDocument.h"

#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <limits>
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
    // Exactly what Qt measures. A Latin-1 text with no kerned pair is the sum of its letters'
    // advances; other texts are kept for the last few hundred of each font: every page
    // measures its header and footer again, and shaping a text costs more than a table row.
    double width(int fontIndex, const QString& text);
    // Asked for every row and every text run: kept per font, as Qt finds them anew each time.
    double lineHeight(int fontIndex) { return kept(fontIndex).lineHeight; }
    double ascent(int fontIndex) { return kept(fontIndex).ascent; }
    // Whether the text fits in width; table layout asks this for every cell, often for several
    // sizes of its font. A Latin-1 text with kerned pairs is summed with their kerning and
    // measured by Qt only near the limit.
    bool fits(int fontIndex, const QString& text, double width);
    // Forget everything (the document's fonts were replaced).
    void reset()
    {
        m_metrics.clear();
        m_letters.clear();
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

    // Per font: the advances of the Latin-1 letters and the kerning of each pair of them, both
    // learnt as texts ask for them. Qt sets text in 1/64ths of a twip, so sums of these in a
    // double are exact.
    struct Letters
    {
        static constexpr int Count = 256;
        std::vector<double> advance = std::vector<double>(Count, -1.0); // -1: not yet measured
        std::vector<qint16> kerning; // per pair, in 1/64ths; Unknown or Unusable
    };
    static constexpr qint16 Unknown = std::numeric_limits<qint16>::min();
    static constexpr qint16 Unusable = std::numeric_limits<qint16>::max();
    struct Sum
    {
        double width = 0;
        bool kerned = false; // some pair of the text is kerned: width is then only near Qt's
    };
    // The text's letters and pairs added up; false where they cannot tell its width.
    bool summed(int fontIndex, const QString& text, Sum& sum);

public:
    // One text asked against several widths (a cell with its padding, then narrower): summed
    // once, and measured by Qt at most once. within() answers as fits() does.
    class Fit
    {
    public:
        Fit(ReportMetrics& metrics, int fontIndex, const QString& text);
        bool within(double width);

    private:
        ReportMetrics* m_metrics;
        int m_font;
        const QString* m_text;
        bool m_summed = false;
        Sum m_sum;
        double m_exact = -1; // Qt's width once asked for
    };

private:
    double advance(int fontIndex, Letters& letters, char16_t c);
    qint16 kerning(int fontIndex, Letters& letters, char16_t first, char16_t second);

    const ReportDocument* m_document;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
    std::vector<Letters> m_letters;
    std::vector<Kept> m_kept;
    std::vector<QHash<QString, double>> m_widths; // per font
};
