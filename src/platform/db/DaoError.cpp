#include "platform/db/DaoError.h"

DaoError::DaoError(int errorNumber, const QString& errorDescription)
    : number(errorNumber)
    , description(errorDescription)
    , m_what(QString(QString::number(errorNumber) + QStringLiteral(": ") + errorDescription).toUtf8())
{
}

void throwUnknownTable(const QString& name)
{
    throw DaoError(3078, QStringLiteral("The database engine cannot find the input table or query '%1'. Make "
                                        "sure it exists and that its name is spelled correctly.").arg(name));
}

const char* DaoError::what() const noexcept
{
    return m_what.constData();
}

bool DaoError::isLock() const
{
    switch (number) {
    case 3006: // database is exclusively locked
    case 3008: // table is exclusively locked
    case 3009: // table is in use
    case 3045: // file already in use
    case 3186: // could not save; currently locked
    case 3187: // could not read; currently locked
    case 3188: // locked by another session on this machine
    case 3189: // table is exclusively locked by another user
    case 3218: // could not update; currently locked
    case 3260: // could not update; currently locked by another session
        return true;
    default:
        return false;
    }
}

DaoError::Kind DaoError::kind() const
{
    if (isLock() || number == 3035 || number == 3043)
        return Kind::Refusal;
    if (number == 3343)
        return Kind::Damage;
    return Kind::Other;
}

bool DaoError::isMissingTable() const
{
    return number == 3376 || number == 3078;
}

void throwUnrecognised(const QString& path)
{
    throw DaoError(3343, QStringLiteral("Unrecognized database format '%1'.").arg(path));
}
