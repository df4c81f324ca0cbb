#include "platform/report/ReportMetrics.h"

#include "platform/report/ReportStyle.h"

#include <cmath>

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
    Sum sum;
    if (summed(fontIndex, text, sum) && !sum.kerned)
        return sum.width;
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

bool ReportMetrics::fits(int fontIndex, const QString& text, double width)
{
    return Fit(*this, fontIndex, text).within(width);
}

ReportMetrics::Fit::Fit(ReportMetrics& metrics, int fontIndex, const QString& text)
    : m_metrics(&metrics), m_font(fontIndex), m_text(&text)
{
    // Summed here, not in the list above: the sum is made after the flag.
    m_summed = metrics.summed(fontIndex, text, m_sum);
}

bool ReportMetrics::Fit::within(double width)
{
    if (m_summed && !m_sum.kerned)
        return m_sum.width <= width;
    if (m_summed) {
        // Pair kerning is all that moves a Latin text, and by far less than this; the margin
        // only guards against a font that shapes a pair differently within a word.
        const double slack = 0.03 * m_sum.width + 1;
        if (m_sum.width <= width - slack)
            return true;
        if (m_sum.width > width + slack)
            return false;
    }
    if (m_exact < 0)
        m_exact = m_metrics->width(m_font, *m_text);
    return m_exact <= width;
}

double ReportMetrics::advance(int fontIndex, Letters& letters, char16_t c)
{
    double& a = letters.advance[c];
    if (a < 0)
        a = of(fontIndex).horizontalAdvance(QChar(c));
    return a;
}

qint16 ReportMetrics::kerning(int fontIndex, Letters& letters, char16_t first, char16_t second)
{
    if (letters.kerning.empty())
        letters.kerning.assign(std::size_t(Letters::Count) * Letters::Count, Unknown);
    qint16& k = letters.kerning[std::size_t(first) * Letters::Count + second];
    if (k == Unknown) {
        const QChar both[] = {QChar(first), QChar(second)};
        const double apart = of(fontIndex).horizontalAdvance(QString(both, 2)) - advance(fontIndex, letters, first)
                             - advance(fontIndex, letters, second);
        const double units = apart * 64;
        k = units == std::round(units) && std::abs(units) < Unusable ? qint16(units) : Unusable;
    }
    return k;
}

bool ReportMetrics::summed(int fontIndex, const QString& text, Sum& sum)
{
    const std::size_t i = std::size_t(qMax(0, fontIndex));
    if (i >= m_letters.size())
        m_letters.resize(i + 1);
    Letters& letters = m_letters[i];
    sum = Sum();
    char16_t previous = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Control characters, the soft hyphen and everything past Latin-1 are left to Qt.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad || c >= Letters::Count)
            return false;
        sum.width += advance(fontIndex, letters, c);
        if (previous) {
            const qint16 k = kerning(fontIndex, letters, previous, c);
            if (k == Unusable)
                return false;
            if (k != 0) {
                sum.width += k / 64.0;
                sum.kerned = true;
            }
        }
        previous = c;
    }
    return true;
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
