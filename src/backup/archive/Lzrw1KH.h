#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Decoder for the LZRW1-KH chunks of legacy archive records. Byte 0 of a chunk is its flag
// (0x80: stored as it is); then 16-bit big-endian control words, each announcing 16 items from
// its top bit down: 0 a literal byte, 1 a copy (offset 1..4095, length 3..18) or a run (16..4111).
// Chunks come from files, so every offset and length is checked: a chunk that reads or writes
// out of bounds, copies from before the start or is empty gives nothing.
std::optional<std::uint16_t> Lzrw1KHDecompress(const std::uint8_t* source, std::uint8_t* dest,
                                               std::uint16_t sourceSize, std::size_t destCapacity);
