#pragma once

#include <QRect>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Shared set-up of the backup tool's fixed-size windows: client size, the tool's font, controls
// placed at fixed positions and named for tests.
class ToolForm
{
public:
    static void setUp(QWidget* form, int clientWidth, int clientHeight);
    static void centreOnScreen(QWidget* form);

    static QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at);
    static QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title, const QRect& at);
    static QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& at);
    // Word-wraps a label's text and, where the font in use is wider than the one the window was
    // laid out for, makes it smaller until the text fits the label's box.
    static void wrapToFit(QLabel* label);
    static QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QRect& at);
};
