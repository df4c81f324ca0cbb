/*
 * Names the export dialog, gives it its two-language title and size, then places and translates
 * it.
 */
#include "reports/export/frmExport.h"

#include "foundation/login/FormServices.h"

frmExport::frmExport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Uitvoer|Export"));
    resize(480, 360);
    modCommon::PositionForm(this);
    modCommon::TranslateForm(this);
}
