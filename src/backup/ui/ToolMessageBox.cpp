/*
 * The real message dialog behind ToolMessageBox. show maps the kind to an icon and title, removes
 * carriage returns and adds OK or OK/Cancel, then runs the box modally and folds the result into
 * Ok or Cancel. current() returns an installed replacement or this one.
 */
#include "backup/ui/ToolMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class QtToolMessageBox final : public ToolMessageBox
{
public:
    Answer show(QWidget* parent, const QString& text, Kind kind, Buttons buttons) override
    {
        QMessageBox box(parent);
        switch (kind) {
        case Kind::Information:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(QStringLiteral("Information"));
            break;
        case Kind::Confirmation:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle(QStringLiteral("Confirm"));
            break;
        case Kind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle(QStringLiteral("Error"));
            break;
        }
        // The texts carry Windows line breaks ("\n\r"); one break is enough on screen.
        QString shown = text;
        // "\n\r" becomes "\n"; every '\r' is removed, including a lone one.
        shown.remove(QLatin1Char('\r'));
        box.setText(shown);
        if (buttons == Buttons::OkCancel) {
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            // With two buttons, Esc answers Cancel.
            box.setEscapeButton(QMessageBox::Cancel);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        // Enter answers Ok.
        box.setDefaultButton(QMessageBox::Ok);
        // Any result other than OK, including closing the window, counts as Cancel.
        return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    }

    void beep() override { QApplication::beep(); }
};

QtToolMessageBox g_real;
ToolMessageBox* g_current = nullptr;

} // namespace

ToolMessageBox& ToolMessageBox::current()
{
    return g_current ? *g_current : g_real;
}

void ToolMessageBox::install(ToolMessageBox* box)
{
    g_current = box;
}
