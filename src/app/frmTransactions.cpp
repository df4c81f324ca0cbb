/*
 * Prepares the ledger window's object name, two-language title and delete-on-close, then runs
 * modCommon::TranslateForm on it.
 */
#include "app/frmTransactions.h"

#include "foundation/login/FormServices.h"

frmTransactions::frmTransactions(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTransactions"));
    setWindowTitle(QStringLiteral("Transaksies|Transactions"));
    setAttribute(Qt::WA_DeleteOnClose);
    modCommon::TranslateForm(this);
}
