#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// The program's message box: shows a prompt with a button style and a title and returns the
// button pressed (1 OK, 2 Cancel, 6 Yes, 7 No). Its own button captions follow Language.
// Tests replace the window with a presenter that answers from a script.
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
    const Presenter& presenter() const { return m_presenter; }

private:
    int showWindow(const QString& prompt, int style, const QString& title) const;

    int m_language = 0;
    Presenter m_presenter;
};
