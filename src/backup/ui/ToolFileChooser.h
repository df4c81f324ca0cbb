#pragma once

#include <QString>

class QWidget;

// The backup tool's file-open and file-save dialogs, replaceable so tests can script them.
// Both return the chosen path, or an empty text when the user cancelled.
class ToolFileChooser
{
public:
    struct Request
    {
        QString title;
        QString filter;        // Qt form: "Name (*.ext)"
        QString defaultSuffix; // added when the typed name has none
        QString initialPath;   // folder or proposed file path
    };

    virtual ~ToolFileChooser() = default;

    // The file must exist.
    virtual QString openFile(QWidget* parent, const Request& request) = 0;
    // The folder must exist.
    virtual QString saveFile(QWidget* parent, const Request& request) = 0;

    static ToolFileChooser& current();
    // Installs a replacement (not owned); nullptr restores the real dialogs.
    static void install(ToolFileChooser* chooser);
};
