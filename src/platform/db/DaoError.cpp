#include "platform/db/DaoError.h"

DaoError::DaoError(int errorNumber, const QString& errorDescription)
    : number(errorNumber)
    , description(errorDescription)
    , m_what(QString(QString::number(errorNumber) + QStringLiteral(": ") + errorDescription).toUtf8())
{
}

const char* DaoError::what() const noexcept
{
    return m_what.constData();
}
