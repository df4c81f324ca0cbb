#pragma once

#include <QStringList>

class AMenu;

// One line per thing the user sees of the program's windows: the child windows' order and which
// is in front, the main window's actions, and of every window (child windows and dialogs) its
// caption, actions, buttons, panes, fields, choices, grids (rows, current row, selection, the
// first rows' cells) and the chart's tree. With only, that child window alone.
namespace WindowSnapshot {

QStringList Of(const AMenu& menu, const char* only = nullptr);

} // namespace WindowSnapshot
