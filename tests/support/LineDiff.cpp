/*
 * Produces a unified-style diff of two line lists for failure messages: editScript aligns the
 * lines by longest common subsequence after it trims the equal head and tail, and lineDiff groups
 * the changes into hunks with two lines of context. Each hunk is headed by "@@ -start,count
 * +start,count @@", followed by the nearest preceding expected line that begins with sectionMark
 * when one is given. Output stops at maxLines, with a closing line that counts the lines left out,
 * and equal inputs give an empty string.
 */
#include "LineDiff.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kContext = 2;

// One line of the edit script: ' ' both texts, '-' expected only, '+' actual only.
struct Step
{
    char op;
    int expectedLine; // 0-based index in the expected lines (or where it would be)
    int actualLine;
};

// Longest common subsequence over the middle that the common head and tail leave; the golden
// documents differ in a few lines, so the table stays small.
std::vector<Step> editScript(const QStringList& a, const QStringList& b)
{
    int head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    int tail = 0;
    // The tail stops where the head ends, so no line counts in both: for a = {x, y} and b = {x, y,
    // y}, head is 2 and tail 0.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const int n = int(a.size()) - head - tail;
    const int m = int(b.size()) - head - tail;
    // at(i, j) is the common-subsequence length of the middles from i and j on; the extra row and
    // column are the zero ends the recurrence reads.
    std::vector<int> lcs(std::size_t(n + 1) * std::size_t(m + 1), 0);
    auto at = [&](int i, int j) -> int& { return lcs[std::size_t(i) * std::size_t(m + 1) + std::size_t(j)]; };
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));

    std::vector<Step> steps;
    for (int k = 0; k < head; ++k)
        steps.push_back({' ', k, k});
    int i = 0;
    int j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[head + i] == b[head + j]) {
            steps.push_back({' ', head + i, head + j});
            ++i;
            ++j;
        } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
            // A change step also records how far the other side has reached, which the hunk header
            // uses when a hunk begins at a change.
            steps.push_back({'-', head + i, head + j});
            ++i;
        } else {
            steps.push_back({'+', head + i, head + j});
            ++j;
        }
    }
    for (int k = 0; k < tail; ++k)
        steps.push_back({' ', head + n + k, head + m + k});
    return steps;
}

} // namespace

QString lineDiff(const QStringList& expected, const QStringList& actual, const QString& sectionMark, int maxLines)
{
    const std::vector<Step> steps = editScript(expected, actual);
    const int count = int(steps.size());
    QStringList out;
    int left = 0;
    int k = 0;
    while (k < count) {
        if (steps[std::size_t(k)].op == ' ') {
            ++k;
            continue;
        }
        // A hunk: from a little before this change to a little after the last change that lies
        // within two contexts' reach of the one before it.
        const int begin = std::max(0, k - kContext);
        int end = k;
        int quiet = 0;
        // The scan goes on while at most four equal steps separate changes: changes at steps 10
        // and 15 with four equal steps between fall into one hunk, and five equal steps would
        // split them.
        for (int e = k; e < count && quiet <= 2 * kContext; ++e) {
            if (steps[std::size_t(e)].op == ' ') {
                ++quiet;
            } else {
                quiet = 0;
                end = e;
            }
        }
        // end is one past the last change plus two steps of context, clipped to the script.
        end = std::min(count, end + 1 + kContext);
        int expectedCount = 0;
        int actualCount = 0;
        for (int e = begin; e < end; ++e) {
            // For the header counts, equal and '-' steps use expected lines, and equal and '+'
            // steps use actual ones.
            expectedCount += steps[std::size_t(e)].op != '+';
            actualCount += steps[std::size_t(e)].op != '-';
        }
        QString section;
        if (!sectionMark.isEmpty()) {
            // Walks back from the hunk's first expected line; the size check skips the position
            // past the end that a trailing '+' records.
            for (int l = steps[std::size_t(begin)].expectedLine; l >= 0 && section.isEmpty(); --l)
                if (l < expected.size() && expected[l].startsWith(sectionMark))
                    section = QLatin1Char(' ') + expected[l];
        }
        QStringList hunk;
        hunk << QStringLiteral("@@ -%1,%2 +%3,%4 @@%5")
                    .arg(steps[std::size_t(begin)].expectedLine + 1)
                    .arg(expectedCount)
                    .arg(steps[std::size_t(begin)].actualLine + 1)
                    .arg(actualCount)
                    .arg(section);
        for (int e = begin; e < end; ++e) {
            const Step& s = steps[std::size_t(e)];
            // Lines marked '+' come from actual and all others from expected, each prefixed with
            // its op character.
            hunk << QLatin1Char(s.op) + (s.op == '+' ? actual[s.actualLine] : expected[s.expectedLine]);
        }
        for (const QString& line : hunk) {
            // Whole hunks are built first and then cut at maxLines; the rest are only counted.
            if (out.size() < maxLines)
                out << line;
            else
                ++left;
        }
        // The next search starts after this hunk's trailing context.
        k = end;
    }
    if (left > 0)
        out << QStringLiteral("... %1 more lines of the diff left out").arg(left);
    return out.isEmpty() ? QString() : out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
