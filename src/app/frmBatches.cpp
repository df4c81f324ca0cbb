/*
 * Sets up the batch window's object name, two-language title and delete-on-close, then hands it to
 * modCommon::TranslateForm.
 */
#include "app/frmBatches.h"

#include "foundation/login/FormServices.h"

frmBatches::frmBatches(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBatches"));
    setWindowTitle(QStringLiteral("Bondels|Batches"));
    setAttribute(Qt::WA_DeleteOnClose);
    modCommon::TranslateForm(this);
}
