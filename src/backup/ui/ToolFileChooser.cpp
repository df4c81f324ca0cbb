/*
 * Implements ToolFileChooser with modal QFileDialog windows. Opening accepts only an existing
 * file, while saving accepts any name without an overwrite question. Both share run to turn the
 * outcome into a path or empty text, and current() returns an installed replacement or the real
 * chooser.
 */
#include "backup/ui/ToolFileChooser.h"

#include <QFileDialog>

namespace {

class QtToolFileChooser final : public ToolFileChooser
{
public:
    QString openFile(QWidget* parent, const Request& request) override
    {
        // initialPath may be a folder or a proposed file path; QFileDialog accepts either as its
        // start.
        QFileDialog dialog(parent, request.title, request.initialPath, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        return run(dialog);
    }

    QString saveFile(QWidget* parent, const Request& request) override
    {
        QFileDialog dialog(parent, request.title, request.initialPath, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // Choosing a name only fills the name box; nothing is written yet, so no question here.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        return run(dialog);
    }

private:
    static QString run(QFileDialog& dialog)
    {
        // Cancelling, or accepting with nothing selected, returns empty text. Otherwise only the
        // first selected file is returned.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

QtToolFileChooser g_real;
ToolFileChooser* g_current = nullptr;

} // namespace

ToolFileChooser& ToolFileChooser::current()
{
    return g_current ? *g_current : g_real;
}

void ToolFileChooser::install(ToolFileChooser* chooser)
{
    g_current = chooser;
}
