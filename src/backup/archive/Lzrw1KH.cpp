/*
 * Keeps a 4,096-entry table of 16-bit values alive between Lzrw1KHInit and Lzrw1KHDone, and
 * decodes chunks into a caller's buffer. The checked overload returns nothing for any chunk that
 * would read past its source, write past the destination or copy from before its start. The
 * throwing overload runs it against a destination of Lzrw1KHBufferSize bytes and turns an empty
 * result into ELzrw1KHCompressor.
 */
#include "backup/archive/Lzrw1KH.h"

#include "backup/archive/ELzrw1KHCompressor.h"

#include <cstring>
#include <new>

namespace {

// 4,096 entries of 16 bits; only the compressor would use it.
std::uint16_t* g_hashTable = nullptr;

} // namespace

void Lzrw1KHInit()
{
    // A second Init keeps the table already held instead of allocating again.
    if (g_hashTable)
        return;
    // The trailing () zero-fills the table; nothrow turns a failed allocation into null, which is
    // then raised as the unit's own exception.
    g_hashTable = new (std::nothrow) std::uint16_t[4096]();
    if (!g_hashTable)
        throw ELzrw1KHCompressor("LZRW1KH : no memory for HASH table");
}

void Lzrw1KHDone()
{
    delete[] g_hashTable;
    // Reset so a later Init allocates anew and a repeated Done deletes null, which does nothing.
    g_hashTable = nullptr;
}

std::uint16_t Lzrw1KHDecompress(const std::uint8_t* source, std::uint8_t* dest, std::uint16_t sourceSize)
{
    const auto n = Lzrw1KHDecompress(source, dest, sourceSize, Lzrw1KHBufferSize);
    if (!n)
        throw ELzrw1KHCompressor("LZRW1KH : damaged chunk");
    return *n;
}

std::optional<std::uint16_t> Lzrw1KHDecompress(const std::uint8_t* source, std::uint8_t* dest,
                                               std::uint16_t sourceSize, std::size_t destCapacity)
{
    if (sourceSize == 0)
        return std::nullopt;
    // The decoded count is returned as 16 bits, so no chunk may decode to more than 0xFFFF bytes.
    const std::size_t limit = destCapacity < 0xFFFF ? destCapacity : 0xFFFF;
    if (source[0] == 0x80) {
        // A stored chunk is everything after its flag byte: a 10-byte chunk gives 9 bytes.
        const std::size_t n = sourceSize - 1u;
        if (n > limit)
            return std::nullopt;
        std::memcpy(dest, source + 1, n);
        return static_cast<std::uint16_t>(n);
    }
    // The first control word must be there.
    if (sourceSize < 3)
        return std::nullopt;

    std::uint16_t control = static_cast<std::uint16_t>(source[1] << 8 | source[2]);
    int bitsLeft = 16;
    // Items start after the flag byte and the first two-byte control word.
    std::size_t x = 3;
    std::size_t y = 0;
    while (x < sourceSize) {
        if (bitsLeft == 0) {
            if (x + 1 >= sourceSize)
                return std::nullopt;
            control = static_cast<std::uint16_t>(source[x] << 8 | source[x + 1]);
            bitsLeft = 16;
            x += 2;
            // A compressor writes a control word only for an item that follows it.
            if (x >= sourceSize)
                return std::nullopt;
        }
        // The control word's top bit picks the item kind; it is shifted left after every item.
        if ((control & 0x8000) == 0) {
            if (y >= limit)
                return std::nullopt;
            dest[y++] = source[x++];
        } else {
            if (x + 1 >= sourceSize)
                return std::nullopt;
            // Twelve bits of offset and four of length: bytes 0x01 0x25 give offset 1*16+2 = 18
            // and length 5+3 = 8.
            const std::size_t offset = static_cast<std::size_t>(source[x]) * 16 + (source[x + 1] >> 4);
            if (offset != 0) {
                const std::size_t length = (source[x + 1] & 15u) + 3;
                if (offset > y || y + length > limit)
                    return std::nullopt;
                // Byte by byte: an offset below the length repeats a pattern.
                for (std::size_t k = 0; k < length; ++k)
                    dest[y + k] = dest[y - offset + k];
                x += 2;
                y += length;
            } else {
                // An offset of zero marks a run, which needs four bytes: two of marker and length
                // high part, one more length byte and the fill byte.
                if (x + 3 >= sourceSize)
                    return std::nullopt;
                // The high nibble of source[x+1] is zero here, so the length is 16..4111; bytes
                // 0x01 0x00 give 256+0+16 = 272.
                const std::size_t length = static_cast<std::size_t>(source[x + 1]) * 256 + source[x + 2] + 16;
                if (y + length > limit)
                    return std::nullopt;
                std::memset(dest + y, source[x + 3], length);
                x += 4;
                y += length;
            }
        }
        control = static_cast<std::uint16_t>(control << 1);
        --bitsLeft;
    }
    // y never exceeds limit, which is at most 0xFFFF, so the cast keeps the full count.
    return static_cast<std::uint16_t>(y);
}
