/*
 * Gives the debit-order batch window its object name, two-language title and delete-on-close
 * before modCommon::TranslateForm processes it.
 */
#include "app/frmBatchesDO.h"

#include "foundation/login/FormServices.h"

frmBatchesDO::frmBatchesDO(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBatchesDO"));
    setWindowTitle(QStringLiteral("Debietorder bondels|Debit order batches"));
    setAttribute(Qt::WA_DeleteOnClose);
    modCommon::TranslateForm(this);
}
