/*
 * Builds a form's icon-only toolbar from a table of ToolButton entries and later finds its actions
 * again by key. New makes one named action per entry and wires its click. SetPictures fills in
 * icons from the main image list once the form loads. Enable switches a single action on or off.
 */
#include "foundation/forms/Toolbar.h"

#include "foundation/forms/ImageList.h"

#include <QAction>
#include <QToolBar>

namespace FormToolbar {

QToolBar* New(QWidget* form, std::span<const ToolButton> buttons, std::function<void(const QString& key)> onClick,
              const QString& name)
{
    auto* bar = new QToolBar(form);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(24, 24));
    for (const ToolButton& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        const QString tip = QString::fromUtf8(b.tip);
        QAction* a = bar->addAction(tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        if (onClick)
            QObject::connect(a, &QAction::triggered, form, [onClick, key] { onClick(key); });
    }
    return bar;
}

void SetPictures(QToolBar* bar, std::span<const ToolButton> buttons)
{
    for (const ToolButton& b : buttons) {
        // An empty picture key leaves the button without an icon. A key unknown to the list gets
        // the list's null icon.
        if (!*b.picture)
            continue;
        if (auto* a = bar->findChild<QAction*>(QString::fromLatin1(b.key)))
            a->setIcon(ilSmallIcons().Icon(QString::fromLatin1(b.picture)));
    }
}

void Enable(QToolBar* bar, const QString& key, bool on)
{
    if (auto* a = bar->findChild<QAction*>(key))
        a->setEnabled(on);
}

} // namespace FormToolbar
