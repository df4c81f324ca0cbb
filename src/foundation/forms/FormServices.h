#pragma once

#include <Qt>
#include <functional>

class QLineEdit;
class QMdiArea;
class QString;
class QMdiSubWindow;
class QSize;
class QWidget;

// Placing and translating forms, and the main window's child-window area they are shown in.
namespace modCommon {

// The program's one main window and the area between its toolbar and status bar that holds
// the child windows. Set by the main window at start-up; tests set their own. A child window
// that fills the area keeps filling it when the main window is resized.
void SetMainWindow(QWidget* mainWindow, QMdiArea* childArea);
QWidget* MainWindow();
QMdiArea* ChildArea();

// The main window and every dialog are centred on the screen; a child window fills the main
// window's client area. Every form but the main window takes the main window's icon.
void PositionForm(QWidget* Frm);

// The frame of a dialog with a fixed border: title, close box and system menu, no resizing.
inline constexpr Qt::WindowFlags FixedDialogFrame = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                                    | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;

// A dialog with a fixed border keeps the size it opens with, made large enough for its
// translated controls, and the window offers neither resizing nor maximising. Call it once the
// dialog is translated.
void FixSize(QWidget* Frm);

// Replaces each translatable text of the form (caption, menu items, buttons, labels, frames,
// text boxes, picture tool tips, toolbar buttons, grid column captions, tab captions) by its
// half in the current language.
void TranslateForm(QWidget* Frm);

// Shows Frm as a child window of the main window: on its first showing it is added, placed and
// loaded, a form of the kit (LoadsBeforeShowing) before it is shown; an open one is only brought
// to the front. Closing the child window deletes Frm. Null when the file refused the form's
// load: the refusal was shown and the window closes without ever being shown. A load that fails
// otherwise throws on. Either way the window leaves the area at once, the others keeping their
// order and the front, and Frm is deleted at the next turn of the event loop.
QMdiSubWindow* ShowChild(QWidget* Frm);

// Calls onActivate each time Frm becomes the active child window of the main window (a change
// of the active child, not a click inside the same one), or, shown as a window of its own, the
// active window. Call it from the load, shown or not yet shown; later calls do nothing. With
// firstShowing the activation that comes with the first showing counts too (a form whose load
// does the same work leaves it out).
void WatchActivation(QWidget* Frm, std::function<void()> onActivate, bool firstShowing = false);

// The box takes at most as many characters as the TEXT column it feeds holds (called once per
// column for a box that feeds several).
void FitToColumn(QLineEdit* Box, const QString& Table, const QString& Column);

} // namespace modCommon
