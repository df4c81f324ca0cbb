#pragma once

#include <functional>

class QAbstractItemView;

// Enter (or the keypad's Enter) on a list, tree or grid does what its double-click does, so a
// clerk at the keyboard reaches the same place. The view's own activation is not used: some
// styles activate an item on a single click too. The key goes no further than the view.
namespace EnterActs {

void AsDoubleClick(QAbstractItemView* view, std::function<void()> action);

} // namespace EnterActs
