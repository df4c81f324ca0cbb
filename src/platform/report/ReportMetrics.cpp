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
