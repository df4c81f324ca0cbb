#pragma once

#include <QString>
#include <vector>

// While alive, message boxes that only tell (an OK button alone), through AppMessageBox or the
// platform's boxes (StandardBoxes), are held instead of shown; Release shows them afterwards,
// in the order they came. It goes around work that holds the file's write lock, so that no box
// waits for the user while other programs' saves wait for the lock. A question cannot wait for
// its answer: it is still asked at once, so such work asks its questions before it begins.
//
// One holds at a time: a second one made while another holds holds nothing of its own.
class HeldMessages
{
public:
    HeldMessages();
    // Shows what is still held (any error in showing is swallowed).
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Stops holding and shows the held boxes now.
    void Release();
    // Releases the one that holds, if any: before the program ends, so no box is lost.
    static void ReleaseActive();

    struct Box
    {
        bool standard = false; // the platform's box rather than AppMessageBox
        QString prompt;
        int style = 0;
        QString title;
    };

private:
    class Dialogs;

    bool m_holding = false;
    std::vector<Box> m_held;
};
