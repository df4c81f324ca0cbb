#pragma once

#include <QString>

struct DaoError;

// What an engine error says of the file, beside DaoError::isRefusal (a lock, a full disk, a disk
// error: the file is as sound as before and the same work may succeed later).
namespace DaoErrorKinds {

// The file's own bytes are not those of a sound database of ours (3343): no retry mends it, so
// it is told as damaged wherever it is met, never as something to try again.
bool IsDamage(const DaoError& error);
// The statement named a table the file does not have (3376 from a drop, 3078 from any other
// statement).
bool IsMissingTable(const DaoError& error);
// 3343: the file at path is no sound database of ours (written in this one place).
[[noreturn]] void ThrowUnrecognised(const QString& path);

} // namespace DaoErrorKinds
