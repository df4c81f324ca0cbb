#pragma once

#include <QString>
#include <functional>
#include <span>

class QToolBar;
class QWidget;

// One button of a form's toolbar: the key that names its action (and that its click hands
// on), its bilingual tool tip and the key of its picture in the main window's image list
// (empty: none).
struct ToolButton
{
    const char* key;
    const char* tip;
    const char* picture;
};

namespace FormToolbar {

// A toolbar of icon-only buttons in the given order; each action is named by its key and
// carries its tip as tool tip and as text, so the form's translation halves both. A click
// calls onClick with the button's key.
QToolBar* New(QWidget* form, std::span<const ToolButton> buttons, std::function<void(const QString& key)> onClick,
              const QString& name = QStringLiteral("Toolbar"));

// Gives each button its picture; done when the form loads.
void SetPictures(QToolBar* bar, std::span<const ToolButton> buttons);
// Switches the button of that key on or off; a key the toolbar lacks is passed over.
void Enable(QToolBar* bar, const QString& key, bool on);

} // namespace FormToolbar
