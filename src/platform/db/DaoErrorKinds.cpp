/*
 * Tests a DaoError by number alone, using the same numbers as DaoError's own kind and
 * isMissingTable, and raises 3343.
 */
#include "platform/db/DaoErrorKinds.h"

#include "platform/db/DaoError.h"

namespace DaoErrorKinds {

bool IsDamage(const DaoError& error)
{
    return error.number == 3343;
}

bool IsMissingTable(const DaoError& error)
{
    return error.number == 3376 || error.number == 3078;
}

void ThrowUnrecognised(const QString& path)
{
    throw DaoError(3343, QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

} // namespace DaoErrorKinds
