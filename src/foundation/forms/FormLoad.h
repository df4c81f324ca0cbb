#pragma once

#include "foundation/forms/FormServices.h"
#include "platform/db/DaoError.h"

#include <QShowEvent>

// When a form loads. Most forms load on their first showing; a dialog that is shown again to
// pick afresh loads on every showing the program makes (a window the system restores is not
// a new showing).
class FormLoad
{
public:
    enum When { FirstShowing, EveryShowing };

    explicit FormLoad(When when = FirstShowing) : m_when(when) {}

    // True when the form is to load now: once for a form that loads on its first showing,
    // afterwards only when Again() asked for it.
    bool Due(const QShowEvent& event);
    // The next showing (or the next LoadForm) loads the form again.
    void Again() { m_loaded = false; }
    // Whether the form has loaded (and was not asked to load again since).
    bool Loaded() const { return m_loaded; }
    void setWhen(When when) { m_when = when; }

    // A load the file refused (held by another program past the lock wait, a full disk, an I/O
    // error) or could not do: the error is told once and the form closes once the load has
    // returned. The program goes on; the form never stands half loaded. A damaged file ends it.
    static void RefusedLoad(QWidget* form, const DaoError& error);
    // Closes the form (a child window with its frame) once the event being handled has returned:
    // a dialog's exec may not have begun its loop yet, and a showing must end first.
    static void CloseSoon(QWidget* form);

private:
    When m_when;
    bool m_loaded = false;
};

// A form that can load before it is first shown: the main window's child windows load this way
// (modCommon::ShowChild), so one whose load the file refuses is never seen half built.
class LoadsBeforeShowing
{
public:
    // Loads the form unless it has loaded; false when the load met an engine error (told; the
    // form is closing and is not to be shown). Any failure but the engine's is thrown on, the form left
    // unloaded.
    virtual bool LoadBeforeShowing() = 0;

protected:
    ~LoadsBeforeShowing() = default;
};

// A window of the program: a QWidget or QDialog that, when it loads, is placed (centred, or
// filling the main window), translated and then set up by its own Form_Load. It loads when it
// is first shown; a form that must be whole before it is shown calls LoadForm at the end of
// its constructor, and its showing then loads nothing more. A form that keeps the place and
// the texts it was built with (KeepPlaceAndTexts) is only set up.
template <class Base>
class Form : public Base, public LoadsBeforeShowing
{
public:
    using Base::Base;

    // Whether the last load met an engine error, a refusal of the file or any other (told; the
    // form is closing): a caller that shows a dialog it built whole shows nothing then, and
    // reads nothing back.
    bool LoadRefused() const { return m_loadRefused; }

    bool LoadBeforeShowing() final
    {
        LoadForm();
        return !m_loadRefused;
    }

protected:
    // The form's own set-up, once it is placed and translated.
    virtual void Form_Load() = 0;
    // What must be in place before the form is placed: what decides its size.
    virtual void BeforePlacing() {}
    // What must be in place before the form's texts are translated (a caption put together
    // at run time).
    virtual void BeforeTranslation() {}

    // Places, translates and sets up the form unless it has loaded already.
    void LoadForm()
    {
        if (m_load.Due(QShowEvent()))
            load();
    }
    // A dialog shown again after it closed loads again (see FormLoad).
    void LoadAgain() { m_load.Again(); }
    bool Loaded() const { return m_load.Loaded(); }
    void LoadOnEveryShowing() { m_load.setWhen(FormLoad::EveryShowing); }
    // Its load neither places nor translates the form: where its owner put it and what its
    // texts say stand.
    void KeepPlaceAndTexts() { m_placeAndTranslate = false; }

    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        if (m_load.Due(*event))
            load();
    }

private:
    void load()
    {
        BeforePlacing();
        if (m_placeAndTranslate)
            modCommon::PositionForm(this);
        BeforeTranslation();
        if (m_placeAndTranslate)
            modCommon::TranslateForm(this);
        m_loadRefused = false;
        try {
            Form_Load();
        } catch (const DaoError& e) {
            // Never loaded by halves: a form shown again loads afresh. The error is told once and
            // the form closes (a damaged file ends the program instead).
            m_load.Again();
            m_loadRefused = true;
            FormLoad::RefusedLoad(this, e);
        } catch (...) {
            m_load.Again();
            throw;
        }
    }

    FormLoad m_load;
    bool m_placeAndTranslate = true;
    bool m_loadRefused = false;
};
