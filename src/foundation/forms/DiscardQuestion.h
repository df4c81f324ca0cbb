#pragma once

// Asks, before a window that holds typed data not yet stored is closed, whether that data may
// be thrown away: Yes and No, No the default, so a stray Enter keeps the work. True on Yes.
bool MayDiscardTyping();
