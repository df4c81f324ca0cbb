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

// Size of the chunk buffers of legacy records, source and destination alike.
constexpr std::size_t Lzrw1KHBufferSize = 32783;

// The same for a destination of Lzrw1KHBufferSize bytes, returning the decoded count; a chunk
// that would go out of bounds raises ELzrw1KHCompressor.
std::uint16_t Lzrw1KHDecompress(const std::uint8_t* source, std::uint8_t* dest, std::uint16_t sourceSize);

// The unit's start and end: the table that belongs to the compressor is held for the program's
// run. Lzrw1KHInit raises ELzrw1KHCompressor when it cannot be had.
void Lzrw1KHInit();
void Lzrw1KHDone();
