#pragma once

#include <QString>
#include <QStringList>

// The lines in which two texts differ, in the form of a unified diff: each run of changes under
// "@@ -line,count +line,count @@" with the nearest section heading before it (a line starting
// with `sectionMark`), a line or two of context, "-" for an expected line, "+" for an actual one.
// Empty when the texts hold the same lines. At most `maxLines` lines; a longer diff ends with a
// line that says how many were left out.
QString lineDiff(const QStringList& expected, const QStringList& actual, const QString& sectionMark = QString(),
                 int maxLines = 80);
