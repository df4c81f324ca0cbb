/*
 * Shared building blocks for the tool's fixed-layout windows. setUp fixes the size and sets the
 * font, and the factories create named child controls at exact rectangles. wrapToFit shrinks a
 * label's font to fit its box, and centreOnScreen places the window. setUp should run before
 * labels are wrapped, since wrapToFit measures with the font the label inherits.
 */
#include "backup/ui/ToolForm.h"

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void ToolForm::setUp(QWidget* form, int clientWidth, int clientHeight)
{
    form->setFixedSize(clientWidth, clientHeight);
    // The windows are laid out for an 11-pixel Tahoma; where it is missing, a font of about its
    // width keeps the texts inside their controls.
    QFont font;
    // The families are tried in order, and the first installed one is used.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Sans Serif")});
    font.setPixelSize(11);
    form->setFont(font);
}

void ToolForm::centreOnScreen(QWidget* form)
{
    // availableGeometry leaves out panels and docks; with no screen the window stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
}

QPushButton* ToolForm::button(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(at);
    // Turning autoDefault off stops a focused button from becoming the dialog's default for Enter.
    button->setAutoDefault(false);
    return button;
}

QGroupBox* ToolForm::groupBox(QWidget* parent, const char* name, const QString& title, const QRect& at)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    return box;
}

QLabel* ToolForm::label(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void ToolForm::wrapToFit(QLabel* label)
{
    label->setWordWrap(true);
    QFont font = label->font();
    constexpr int SmallestPixelSize = 8;
    // The text is measured in a box 10,000 pixels high, so only the wrapped text limits the
    // height. The size then drops one pixel at a time, and the loop stops at 8 even if the text is
    // still too tall. A font set by point size reports pixelSize() -1, so the loop never runs.
    while (font.pixelSize() > SmallestPixelSize) {
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), 10'000),
                                                             Qt::TextWordWrap | Qt::AlignLeft, label->text());
        if (needed.height() <= label->height())
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    // The font is set even when unchanged, which fixes it on the label.
    label->setFont(font);
}

QCheckBox* ToolForm::checkBox(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    return box;
}
