/*
 * Routes each outside step of the entry windows (picking an account or a member, beeping, running
 * a dialog or a popup menu modally) through a function a test may set, and falls back to the real
 * picker or the Qt call when none is set. The set functions live in one function-local static, so
 * a setting stays in force for every caller until it is replaced. Moving in an empty function
 * makes the check fail again, which restores the real path.
 */
#include "entry/ui/EntryServices.h"

#include "ledger/ui/frmPickAccount.h"
#include "members/ui/frmPickMember.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>

namespace {

struct Seams
{
    EntryServices::AccountPicker accountPicker;
    EntryServices::MemberPicker memberPicker;
    std::function<void()> beeper;
    EntryServices::ModalRunner modalRunner;
    EntryServices::PopupRunner popupRunner;
};

Seams& seams()
{
    // Built on first use; every setter and every runner below shares this one instance.
    static Seams s;
    return s;
}

} // namespace

namespace EntryServices {

std::optional<PickedAccount> PickAccount(QWidget* parent)
{
    if (seams().accountPicker)
        return seams().accountPicker(parent);
    if (!frmPickAccount::Pick(parent))
        return std::nullopt;
    return PickedAccount{frmPickAccount::AccNo(), frmPickAccount::AccName()};
}

PickedMember PickMember(QWidget* parent, bool onlyDebitOrders)
{
    if (seams().memberPicker)
        return seams().memberPicker(parent, onlyDebitOrders);
    // The picker's filter and mode are set on its class before it is shown, and the pick is read
    // back from its class afterwards.
    frmPickMember::setOnlyDebitOrders(onlyDebitOrders);
    frmPickMember::setMode(0);
    frmPickMember::ShowModal(parent);
    return {frmPickMember::MemberNo(), frmPickMember::MemberName(), frmPickMember::Wyk()};
}

void Beep()
{
    if (seams().beeper)
        seams().beeper();
    else
        QApplication::beep();
}

int RunModal(QDialog& dialog)
{
    if (seams().modalRunner)
        return seams().modalRunner(dialog);
    return dialog.exec();
}

QAction* RunPopup(QMenu& menu, const QPoint& globalPosition)
{
    if (seams().popupRunner)
        return seams().popupRunner(menu, globalPosition);
    return menu.exec(globalPosition);
}

void setAccountPicker(AccountPicker picker)
{
    seams().accountPicker = std::move(picker);
}

void setMemberPicker(MemberPicker picker)
{
    seams().memberPicker = std::move(picker);
}

void setBeeper(std::function<void()> beeper)
{
    seams().beeper = std::move(beeper);
}

void setModalRunner(ModalRunner runner)
{
    seams().modalRunner = std::move(runner);
}

void setPopupRunner(PopupRunner runner)
{
    seams().popupRunner = std::move(runner);
}

} // namespace EntryServices
