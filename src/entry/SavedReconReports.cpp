#include "entry/SavedReconReports.h"

#include <QDir>
#include <QRegularExpression>

namespace SavedReconReports {

QStringList List(const QString& folder)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{8}\\.[0-9]{3}\\.[0-9]{3}\\.rcs$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.rcs")}, QDir::Files, QDir::Name)) {
        if (form.match(name).hasMatch())
            out << name;
    }
    return out;
}

QString Line(const QString& fileName)
{
    return fileName.mid(9, 7) + QStringLiteral("\t\t") + fileName.mid(6, 2) + u'/' + fileName.mid(4, 2) + u'/'
           + fileName.left(4);
}

} // namespace SavedReconReports
