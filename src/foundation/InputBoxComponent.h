#pragma once

#include <QString>
#include <QVariant>

// The program's input box (AppInputBox): asks for one text of at most MaxLength characters,
// with the program's captions in its Language, through the dialogue in use (Dialogue.h). Show
// returns the text, or an empty text when the user cancelled; Cancelled() tells the two apart.
class InputBoxComponent
{
public:
    QString Show(const QString& Prompt, int MaxLength, const QVariant& Default = QVariant(),
                 const QVariant& Title = QVariant());
    // Whether the last Show was cancelled.
    bool Cancelled() const { return m_cancelled; }

    void setLanguage(int language) { m_language = language; }
    int Language() const { return m_language; }

private:
    int m_language = 0;
    bool m_cancelled = false;
};
