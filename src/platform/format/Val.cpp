#include "platform/format/Format.h"

namespace vb {
double Val(const QString& text) { return text.toDouble(); }
} // namespace vb
