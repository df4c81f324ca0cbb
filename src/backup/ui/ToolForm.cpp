#include "backup/ui/ToolForm.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void ToolForm::setUp(QWidget* form, int clientWidth, int clientHeight)
{
    form->setFixedSize(clientWidth, clientHeight);
    // The windows are laid out for an 11-pixel font; Tahoma where present, else a close match.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(11);
    form->setFont(font);
}

void ToolForm::centreOnScreen(QWidget* form)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
}

QPushButton* ToolForm::button(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(at);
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

QCheckBox* ToolForm::checkBox(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    return box;
}
