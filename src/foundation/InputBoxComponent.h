#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The program's input box: asks for one text of at most MaxLength characters. Show returns
// the text, or an empty text when the user cancelled; Cancelled() tells the two apart.
// Its own button captions follow Language. Tests replace the window with a presenter. The
// window itself is installed by the program (ProgramWindows); without one the box answers as
// if cancelled.
class InputBoxComponent
{
public:
    // (prompt, maxLength, default, title) -> the text, or nothing when cancelled
    using Presenter = std::function<std::optional<QString>(const QString&, int, const QString&, const QString&)>;

    QString Show(const QString& Prompt, int MaxLength, const QVariant& Default = QVariant(),
                 const QVariant& Title = QVariant());
    // Whether the last Show was cancelled.
    bool Cancelled() const { return m_cancelled; }

    void setLanguage(int language) { m_language = language; }
    int Language() const { return m_language; }

    // Empty restores the real window.
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

    // (prompt, maxLength, default, title, language) -> the text, or nothing when cancelled
    using Window = std::function<std::optional<QString>(const QString&, int, const QString&, const QString&, int)>;
    static void setWindow(Window window);

private:

    int m_language = 0;
    bool m_cancelled = false;
    Presenter m_presenter;
};
