#pragma once

#include "foundation/EngineError.h"

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

struct DaoError;
class QWidget;

// What windows do with the engine's errors and a refused amount: shown at once through the
// dialogue in use, with the window left as it was. The rule for each kind of error is
// EngineError's: a damaged file ends the program wherever a window meets it.
namespace WindowSteps {

// An engine error as EngineError::Note describes it; the button pressed.
int ShowEngineError(const DaoError& error, const EngineError::Box& box = {});
// Runs a step of a window that reads or writes the file: a database error stops it there, is
// shown (critical, program title) and gives False, so the window stays with what was typed. Nothing
// is rolled back here; work that writes more than once belongs in modCommon::TransactionOutcome.
bool ShowsEngineErrors(const std::function<void()>& work);
// The warning for a typed text that is not an amount (InvalidAmount; style 48, the program's
// title). Every amount field of the program (DDCalc) refuses a text this way.
void RefuseAmount(const QString& typed);

// How a window reads again what it shows: another node, year, user or batch, a sort, a filter,
// the list after the window's own write, the window coming back to the front.
struct Reread
{
    // The box a refused read is told in: the window's own style.
    EngineError::Box box = {};
    // Puts the window's choice (the node, year, row or filter the read was for) back on what the
    // window shows. Run at once and again once the event that made the choice has finished (a
    // mouse press highlights after the change it made), while window lives.
    std::function<void()> putBack = {};
    QWidget* window = nullptr;
    // The read follows the window's own write, which went through: what the window shows is no
    // longer what the file holds, so a refused read closes the window (once told) rather than
    // leave it acting on records that changed.
    bool closesWindow = false;

    // Reads under one read scope and hands what was read to show only once the whole of it was
    // read. An engine error is told once in box, putBack runs (or the window closes) and false
    // comes back: the window shows and acts on what it showed before. A damaged file ends the
    // program.
    template <class Read, class Show>
    bool operator()(Read&& read, Show&& show) const
    {
        std::optional<std::invoke_result_t<Read&>> value;
        if (!run([&] { value.emplace(read()); }))
            return false;
        show(std::move(*value));
        return true;
    }
    // The same for a read that swaps what it read in itself, whole or not at all (a data
    // control's requery).
    bool operator()(const std::function<void()>& readAndSwap) const { return run(readAndSwap); }

private:
    bool run(const std::function<void()>& read) const;
};

} // namespace WindowSteps
