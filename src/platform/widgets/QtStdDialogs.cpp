/*
 * Implements the standard dialogs behind the StdDialogs interface, using Qt's message box, input
 * dialog and file dialogs. QtStdDialogs hands out one function-local static QtDialogs, so every
 * caller shares the same object, which keeps no state of its own. The message and input boxes open
 * over BoxOwner(), which prefers the modal dialog being run to the active window. The file dialogs
 * take whatever parent the caller passes.
 */
#include "platform/widgets/QtStdDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

class QtDialogs final : public StdDialogs
{
public:
    // Reads the style word as bit fields. Bits 4 to 6 (mask 0x70) choose the icon, the low four
    // bits choose the button set, and bits 8 and 9 give the index of the default button in that
    // set. The button Qt reports as pressed is mapped back to its result code through the same
    // table.
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        QMessageBox box(BoxOwner());
        // An empty title falls back to the application name.
        box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
        box.setText(prompt);
        switch (style & 0x70) {
        case Critical: box.setIcon(QMessageBox::Critical); break;
        case Question: box.setIcon(QMessageBox::Question); break;
        case Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct B { QMessageBox::StandardButton qt; int result; };
        std::vector<B> buttons;
        switch (style & 0x0F) {
        case OkCancel: buttons = {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}}; break;
        case AbortRetryIgnore:
            buttons = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
            break;
        case YesNoCancel: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}}; break;
        case YesNo: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
        case RetryCancel: buttons = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
        // Any button-set value not listed above gives a lone Ok button.
        default: buttons = {{QMessageBox::Ok, Ok}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const B& b : buttons)
            all |= b.qt;
        box.setStandardButtons(all);
        // Example: a style with 0x100 set gives index 1, the second button (No in YesNo). An index
        // past the set, such as 2 with YesNo, leaves Qt's own default.
        const std::size_t def = std::size_t((style >> 8) & 0x3);
        if (def < buttons.size())
            box.setDefaultButton(buttons[def].qt);
        const int pressed = box.exec();
        for (const B& b : buttons)
            if (b.qt == pressed)
                return b.result;
        // When the value exec returns matches none of the set's buttons, the result is Ok for
        // OkOnly and Cancel for every other set.
        return (style & 0x0F) == OkOnly ? Ok : Cancel;
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    int maxLength) override
    {
        QInputDialog box(BoxOwner());
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextValue(defaultText);
        // A maxLength of zero or less leaves the line edit's own limit. The limit is put on the
        // dialog's QLineEdit child and is skipped when no such child is found.
        if (maxLength > 0) {
            if (auto* edit = box.findChild<QLineEdit*>())
                edit->setMaxLength(maxLength);
        }
        // A rejected dialog gives no value, so an accepted empty text stays distinct from a
        // refusal.
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.textValue();
    }

    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        // The callers ask before overwriting, with their own texts.
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, QFileDialog::DontConfirmOverwrite);
    }

    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
};

} // namespace

// Returns null when there is neither a modal widget nor an active window; the boxes then open
// without a parent.
QWidget* BoxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

StdDialogs& QtStdDialogs()
{
    // Built on the first call and kept for the rest of the program.
    static QtDialogs dialogs;
    return dialogs;
}
