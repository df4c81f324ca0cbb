#include "ScriptedDialogue.h"

// Compiled into each program that links the foundation's test support: every test runs with
// a guard that fails it at the first box no script answers (ScriptedDialogue.h).
namespace {
[[maybe_unused]] const bool guarded = GuardEveryTestAgainstUnscriptedBoxes();
} // namespace
