#include "ledger/clsAccount.h"

#include "platform/format/Format.h"

#include <cfenv>
#include <cmath>

namespace {

const QDate ZeroDate(1899, 12, 30);

// A part of a number is what the lenient reader finds at its start, rounded half to even.
bool readPart(const QString& text, int& value)
{
    const double v = vb::Val(text);
    if (!std::isfinite(v))
        return false;
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    if (r < 0 || r > 999)
        return false;
    value = static_cast<int>(r);
    return true;
}

} // namespace

clsAccount::clsAccount()
    : m_dateCreated(ZeroDate.startOfDay()), m_lastStatementDate(ZeroDate)
{
}

bool clsAccount::BreakApart(const QString& sAccNo, int Parts[2]) const
{
    const qsizetype point = sAccNo.indexOf(u'.');
    if (point <= 0)
        return false;
    int group = 0;
    int minor = 0;
    if (!readPart(sAccNo.left(point), group) || !readPart(sAccNo.mid(point + 1), minor))
        return false;
    Parts[0] = group;
    Parts[1] = minor;
    return true;
}

QString clsAccount::Combine(int V1, int V2) const
{
    if (V1 < 0 || V1 > 999 || V2 < 0 || V2 > 999)
        return QString();
    return QStringLiteral("%1.%2").arg(V1, 3, 10, QChar(u'0')).arg(V2, 3, 10, QChar(u'0'));
}

QString clsAccount::StandardForm(const QString& sAccNo) const
{
    int parts[2] = {0, 0};
    if (!BreakApart(sAccNo, parts))
        return QString();
    return Combine(parts[0], parts[1]);
}

bool clsAccount::IsValidAccNo(const QString& sAccNo) const
{
    int parts[2] = {0, 0};
    return BreakApart(sAccNo, parts);
}

QString clsAccount::ParentOf(const QString& sAccNo) const
{
    int parts[2] = {0, 0};
    if (!BreakApart(sAccNo, parts) || parts[1] == 0)
        return QString();
    return Combine(parts[0], 0);
}
