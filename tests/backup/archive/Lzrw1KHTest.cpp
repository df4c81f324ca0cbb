/*
 * Tests the LZRW1-KH decoder on hand-built chunks. The decode helper wraps the bounded form of
 * Lzrw1KHDecompress, which takes a capacity and returns an empty optional on refusal. Accepted
 * chunks must yield exactly the expected bytes. Every malformed chunk, including one whose output
 * would overflow the buffer, must be refused. Two further tests cover the capacity limit for
 * stored chunks and the plain form, which needs Lzrw1KHInit and Lzrw1KHDone around it and throws
 * ELzrw1KHCompressor on damage.
 */
#include "CaseName.h"
#include "backup/archive/Lzrw1KH.h"

#include "backup/archive/ELzrw1KHCompressor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// This is the default output capacity for decode. runsBeyondTheBuffer is sized to exceed it.
constexpr std::size_t ChunkBuffer = 32783;

std::optional<std::string> decode(const std::vector<std::uint8_t>& chunk, std::size_t capacity = ChunkBuffer)
{
    std::vector<std::uint8_t> dest(capacity);
    // The chunk length is passed as 16 bits, so chunks longer than 65535 bytes would wrap. Every
    // chunk here is far shorter.
    const auto n = Lzrw1KHDecompress(chunk.data(), dest.data(), static_cast<std::uint16_t>(chunk.size()), capacity);
    if (!n)
        return std::nullopt;
    // Only the first n bytes count. The rest of the buffer is zero fill and is not part of the
    // result.
    return std::string(dest.begin(), dest.begin() + *n);
}

struct DecodeCase
{
    const char* name;
    std::vector<std::uint8_t> chunk;
    std::string expected;
};

class Lzrw1KHDecodes : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(Lzrw1KHDecodes, GivesTheExpectedBytes)
{
    const auto result = decode(GetParam().chunk);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, GetParam().expected);
}

std::vector<std::uint8_t> seventeenLiterals()
{
    // This chunk is a three-byte group, sixteen letters a to p, and a second three-byte group
    // before 'q'. The expected "abcdefghijklmnopq" shows that the decoder reads a new group after
    // sixteen items.
    std::vector<std::uint8_t> chunk = {0x00, 0x00, 0x00};
    for (int i = 0; i < 16; ++i)
        chunk.push_back(static_cast<std::uint8_t>('a' + i));
    chunk.insert(chunk.end(), {0x00, 0x00, 'q'});
    return chunk;
}

INSTANTIATE_TEST_SUITE_P(
    Items, Lzrw1KHDecodes,
    testing::Values(
        DecodeCase{"StoredFlagAlone", {0x80}, ""},
        DecodeCase{"StoredGivesTheRest", {0x80, 'a', 'b', 'c'}, "abc"},
        DecodeCase{"CopyOffsetOneRepeatsTheLastByte", {0x00, 0x40, 0x00, 'b', 0x00, 0x10}, "bbbb"},
        DecodeCase{"CopyShorterOffsetRepeatsAPattern", {0x00, 0x20, 0x00, 'a', 'b', 0x00, 0x22}, "abababa"},
        DecodeCase{"LongestRun", {0x00, 0x80, 0x00, 0x00, 0x0F, 0xFF, 'x'}, std::string(4111, 'x')},
        DecodeCase{"ShortestRun", {0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 'y'}, std::string(16, 'y')},
        DecodeCase{"SeventeenthItemAfterANewControlWord", seventeenLiterals(), "abcdefghijklmnopq"},
        DecodeCase{"UnusedControlBitsAreIgnored", {0x00, 0x00, 0x00, 'h', 'i'}, "hi"},
        DecodeCase{"ControlWordWithoutItemsEndsTheChunk", {0x00, 0x00, 0x00}, ""}),
    CaseName());

class Lzrw1KHRefuses : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(Lzrw1KHRefuses, OutOfBoundsChunk)
{
    EXPECT_FALSE(decode(GetParam().chunk).has_value());
}

std::vector<std::uint8_t> runsBeyondTheBuffer()
{
    // Nine runs of 4,111 bytes: 36,999 bytes for a 32,783-byte buffer.
    std::vector<std::uint8_t> chunk = {0x00, 0xFF, 0x80};
    // Each four-byte group adds 4,111 bytes, so the total passes 32,783 during the eighth run.
    // Refusal shows that the decoder checks output space before writing.
    for (int i = 0; i < 9; ++i)
        chunk.insert(chunk.end(), {0x00, 0x0F, 0xFF, 'z'});
    return chunk;
}

std::vector<std::uint8_t> halfAControlWord()
{
    // This has the same start as seventeenLiterals, but after the sixteenth item only a single
    // byte follows. The next group is cut, and decode must refuse rather than read past the end.
    std::vector<std::uint8_t> chunk = {0x00, 0x00, 0x00};
    for (int i = 0; i < 16; ++i)
        chunk.push_back('a');
    chunk.push_back(0x00);
    return chunk;
}

std::vector<std::uint8_t> bareControlWordAtTheEnd()
{
    // With one more byte the group is complete, yet no item follows it. That is refused here,
    // whereas a chunk that is only its first group decodes to empty.
    std::vector<std::uint8_t> chunk = halfAControlWord();
    chunk.push_back(0x00);
    return chunk;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, Lzrw1KHRefuses,
    testing::Values(DecodeCase{"EmptyChunk", {}, ""},
                    DecodeCase{"NoFirstControlWord", {0x00, 0x00}, ""},
                    DecodeCase{"CopyBeforeTheStart", {0x00, 0x80, 0x00, 0x00, 0x20}, ""},
                    DecodeCase{"CopyFurtherBackThanWritten", {0x00, 0x40, 0x00, 'a', 0x00, 0x20}, ""},
                    DecodeCase{"CopyItemCut", {0x00, 0x80, 0x00, 0x01}, ""},
                    DecodeCase{"RunItemCut", {0x00, 0x80, 0x00, 0x00, 0x00, 0x00}, ""},
                    DecodeCase{"OutputBeyondTheBuffer", runsBeyondTheBuffer(), ""},
                    DecodeCase{"ControlWordCut", halfAControlWord(), ""},
                    DecodeCase{"NewControlWordWithoutItem", bareControlWordAtTheEnd(), ""}),
    CaseName());

TEST(Lzrw1KH, StoredChunkLargerThanTheBufferIsRefused)
{
    // A stored chunk of three bytes does not fit a capacity of 2, while exactly two bytes do. The
    // limit allows output equal to the capacity.
    EXPECT_FALSE(decode({0x80, 'a', 'b', 'c'}, 2).has_value());
    EXPECT_EQ(decode({0x80, 'a', 'b'}, 2), std::optional<std::string>("ab"));
}

TEST(Lzrw1KH, PlainFormDecodesIntoTheChunkBufferAndRaisesOnDamage)
{
    // The plain form takes no capacity: it writes into a buffer of Lzrw1KHBufferSize bytes and
    // returns the count directly. Lzrw1KHInit comes before and Lzrw1KHDone after.
    Lzrw1KHInit();
    std::vector<std::uint8_t> dest(Lzrw1KHBufferSize);
    const std::vector<std::uint8_t> copy{0x00, 0x40, 0x00, 'b', 0x00, 0x10}; // b, then offset 1 length 3
    EXPECT_EQ(Lzrw1KHDecompress(copy.data(), dest.data(), static_cast<std::uint16_t>(copy.size())), 4);
    EXPECT_EQ(std::string(dest.begin(), dest.begin() + 4), "bbbb");
    const std::vector<std::uint8_t> before{0x00, 0x40, 0x00, 'a', 0x00, 0x20}; // copies from before the start
    // Here the plain form throws where the bounded form above returns an empty optional for the
    // same chunk.
    EXPECT_THROW(Lzrw1KHDecompress(before.data(), dest.data(), static_cast<std::uint16_t>(before.size())),
                 ELzrw1KHCompressor);
    Lzrw1KHDone();
}

} // namespace
