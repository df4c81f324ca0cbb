#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Compresses and inflates the 16 KB blocks of an archive, each block one complete zlib stream.
// One deflate and one inflate stream serve a whole run and are reset per block: the bytes are
// those of a fresh stream, without setting zlib's state up and tearing it down 13,000 times
// for 200 MB.
class BlockCodec
{
public:
    static constexpr std::size_t BlockSize = 16384;

    explicit BlockCodec(int level);
    ~BlockCodec();
    BlockCodec(const BlockCodec&) = delete;
    BlockCodec& operator=(const BlockCodec&) = delete;

    enum class Packed { Compressed, DoesNotFit, Failed };
    // Packs n (<= BlockSize) bytes into out (BlockSize bytes); size: the stream's length.
    Packed compress(const std::uint8_t* in, std::size_t n, std::uint8_t* out, std::size_t& size);
    // Inflates one stream into out (BlockSize bytes). False unless the stream is whole, ends
    // with all its input used and yields at most BlockSize bytes.
    bool inflate(const std::uint8_t* in, std::size_t n, std::uint8_t* out, std::size_t& produced);

private:
    struct Streams;
    std::unique_ptr<Streams> m_streams;
    int m_level;
};
