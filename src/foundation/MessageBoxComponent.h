#pragma once

#include <QString>
#include <QVariant>

// The program's message box (AppMessageBox): shows a prompt with a button style and a title,
// with the program's captions in its Language, through the dialogue in use (Dialogue.h), and
// returns the button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
class MessageBoxComponent
{
public:
    // Buttons holds the style as a number or as text ("048" means 48); an empty Title gives
    // the program's title.
    int Show(const QString& Prompt, const QVariant& Buttons = 0, const QVariant& Title = QVariant()) const;

    void setLanguage(int language) { m_language = language; }
    int Language() const { return m_language; }

private:
    int m_language = 0;
};
