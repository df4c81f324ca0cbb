#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// The program's message box: shows a prompt with a button style and a title and returns the
// button pressed (1 OK, 2 Cancel, 6 Yes, 7 No). Its own button captions follow Language.
// Tests replace the window with a presenter that answers from a script. The window itself is
// the forms kit's (ProgramWindows), installed by the program: without one the box answers as
// if closed at once, so code below the windows needs no Widgets.
class MessageBoxComponent
{
public:
    // (prompt, style, title) -> button code
    using Presenter = std::function<int(const QString&, int, const QString&)>;

    // Buttons holds the style as a number or as text ("048" means 48); an empty Title gives
    // the program's title.
    int Show(const QString& Prompt, const QVariant& Buttons = 0, const QVariant& Title = QVariant()) const;

    void setLanguage(int language) { m_language = language; }
    int Language() const { return m_language; }

    // Empty restores the real window.
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

    // (prompt, style, title, language) -> button code; the program's window, for every box.
    using Window = std::function<int(const QString&, int, const QString&, int)>;
    static void setWindow(Window window);
    // What a box closed without a button gives: its Cancel, or OK when that is its only button.
    static int ClosedAnswer(int style);

private:

    int m_language = 0;
    Presenter m_presenter;
};
