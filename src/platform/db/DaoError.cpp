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
