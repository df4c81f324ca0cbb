#pragma once

#include <QPair>
#include <optional>

// The pledge flag of every member (Members.Promises): true exactly for members with a pledge row
// of any year. Recompute writes only the flags that are wrong, both statements or neither, and
// skips the pass over the register when nothing was written to the file since the last pass
// that put every flag right, so a reload per keystroke does not scan the register each time.
class PledgeFlags
{
public:
    // While the file refuses the writes (another program holds it, the disk is full, an I/O
    // error) the flags stay as they are: the next recompute puts them right, and the register
    // opens all the same. Other engine errors go to the caller.
    void Recompute();

private:
    std::optional<QPair<quint64, qint64>> m_rightAt; // the database's change stamp after the last pass
};
