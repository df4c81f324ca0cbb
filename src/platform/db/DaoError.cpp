#include "platform/db/DaoError.h"

DaoError::DaoError(int number, const QString& description)
    : number(number)
    , description(description)
    , m_what(QString(QString::number(number) + QStringLiteral(": ") + description).toUtf8())
{
}

const char* DaoError::what() const noexcept
{
    return m_what.constData();
}
