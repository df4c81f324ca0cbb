#include "platform/report/ReportMetrics.h"

#include "platform/report/ReportStyle.h"

QFont ReportMetrics::qfont(const ReportFont& font)
{
    QFont f(font.name);
    f.setPixelSize(qMax(1, qRound(font.size * ReportStyle::TwipsPerPoint)));
    f.setBold(font.bold);
    // Hinting is meant for screen pixels; without it widths scale exactly to any device.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QFontMetricsF& ReportMetrics::of(int fontIndex)
{
    const std::size_t i = std::size_t(qMax(0, fontIndex));
    if (i >= m_metrics.size())
        m_metrics.resize(i + 1);
    if (!m_metrics[i])
        m_metrics[i] = std::make_unique<QFontMetricsF>(qfont(m_document->font(int(i))));
    return *m_metrics[i];
}

double ReportMetrics::width(int fontIndex, const QString& text)
{
    const std::size_t i = std::size_t(qMax(0, fontIndex));
    if (i >= m_widths.size())
        m_widths.resize(i + 1);
    QHash<QString, double>& widths = m_widths[i];
    const auto found = widths.constFind(text);
    if (found != widths.constEnd())
        return *found;
    // A long report's own texts rarely come again: the room is bounded, not the run.
    constexpr qsizetype Room = 256;
    if (widths.size() >= Room)
        widths.clear();
    const double w = of(fontIndex).horizontalAdvance(text);
    widths.insert(text, w);
    return w;
}

const ReportMetrics::Kept& ReportMetrics::kept(int fontIndex)
{
    const std::size_t i = std::size_t(qMax(0, fontIndex));
    if (i >= m_kept.size())
        m_kept.resize(i + 1);
    Kept& k = m_kept[i];
    if (!k.known) {
        const QFontMetricsF& fm = of(fontIndex);
        k = {true, fm.lineSpacing(), fm.ascent()};
    }
    return k;
}

bool ReportMetrics::fits(int fontIndex, const QString& text, double width)
{
    const std::size_t i = std::size_t(qMax(0, fontIndex));
    if (i >= m_ascii.size())
        m_ascii.resize(i + 1);
    std::vector<double>& advances = m_ascii[i];
    if (advances.empty()) {
        const QFontMetricsF& fm = of(fontIndex);
        advances.resize(128);
        for (int c = 32; c < 128; ++c)
            advances[std::size_t(c)] = fm.horizontalAdvance(QChar(c));
    }
    double sum = 0;
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() >= 128)
            return this->width(fontIndex, text) <= width;
        sum += advances[c.unicode()];
    }
    // Kerning moves a Latin text's width by far less than this.
    const double slack = 0.03 * sum + 1;
    if (sum <= width - slack)
        return true;
    if (sum > width + slack)
        return false;
    return this->width(fontIndex, text) <= width;
}
