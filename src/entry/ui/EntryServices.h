#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QWidget;

// The pickers, boxes and modal showings the ledger view and the entry dialogs reach other
// windows through. Each is the real one unless a test put its own in place.
namespace EntryServices {

struct PickedAccount
{
    QString accNo;
    QString accName;
};

struct PickedMember
{
    QString memberNo;
    QString memberName;
    QString wyk;
};

// Nothing when the picker was closed without a pick.
using AccountPicker = std::function<std::optional<PickedAccount>(QWidget* parent)>;
// Empty texts when the picker was closed without a pick.
using MemberPicker = std::function<PickedMember(QWidget* parent, bool onlyDebitOrders)>;
using ModalRunner = std::function<int(QDialog& dialog)>;
// The chosen action, or null when the menu was closed without a choice.
using PopupRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPosition)>;

std::optional<PickedAccount> PickAccount(QWidget* parent);
// The member picker in single-pick mode.
PickedMember PickMember(QWidget* parent, bool onlyDebitOrders);
void Beep();
int RunModal(QDialog& dialog);
QAction* RunPopup(QMenu& menu, const QPoint& globalPosition);

// For tests; an empty function restores the real one.
void setAccountPicker(AccountPicker picker);
void setMemberPicker(MemberPicker picker);
void setBeeper(std::function<void()> beeper);
void setModalRunner(ModalRunner runner);
void setPopupRunner(PopupRunner runner);

} // namespace EntryServices
