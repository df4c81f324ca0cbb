/*
 * Names the report menu window, sets its two-language title and delete-on-close, then passes it to
 * modCommon::TranslateForm.
 */
#include "app/frmReportsMenu.h"

#include "foundation/login/FormServices.h"

frmReportsMenu::frmReportsMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReportsMenu"));
    setWindowTitle(QStringLiteral("Verslae|Reports"));
    setAttribute(Qt::WA_DeleteOnClose);
    modCommon::TranslateForm(this);
}
