/*
 * Compresses and inflates single archive blocks, each one a complete zlib stream, keeping zlib's
 * types inside this file. Each codec holds one deflate and one inflate stream, set up on first use
 * and reset before every later block. A failed set-up is remembered, so later calls fail at once
 * without trying zlib again.
 */
#include "backup/archive/BlockCodec.h"

#include <zlib.h>

struct BlockCodec::Streams
{
    z_stream deflater{};
    z_stream inflater{};
    bool deflaterReady = false;
    bool deflaterFailed = false;
    bool inflaterReady = false;
    bool inflaterFailed = false;
};

BlockCodec::BlockCodec(int level) : m_streams(std::make_unique<Streams>()), m_level(level) {}

BlockCodec::~BlockCodec()
{
    if (m_streams->deflaterReady)
        deflateEnd(&m_streams->deflater);
    if (m_streams->inflaterReady)
        inflateEnd(&m_streams->inflater);
}

BlockCodec::Packed BlockCodec::compress(const std::uint8_t* in, std::size_t n, std::uint8_t* out, std::size_t& size)
{
    Streams& s = *m_streams;
    z_stream& z = s.deflater;
    if (!s.deflaterReady) {
        // After one failed deflateInit the failed flag is set and every later compress returns
        // Failed without calling zlib again.
        if (s.deflaterFailed || deflateInit(&z, m_level) != Z_OK) {
            s.deflaterFailed = true;
            return Packed::Failed;
        }
        s.deflaterReady = true;
    } else if (deflateReset(&z) != Z_OK) {
        return Packed::Failed;
    }
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(n);
    z.next_out = out;
    // The output room is capped at one block, so a packed block is never longer than the raw one:
    // for 16384 bytes that do not compress, deflate runs out of room and answers Z_OK or
    // Z_BUF_ERROR.
    z.avail_out = static_cast<uInt>(BlockSize);
    const int rc = deflate(&z, Z_FINISH);
    if (rc == Z_STREAM_END) {
        // Example: 16384 bytes of room with 12000 left unused give a stream of 4384 bytes.
        size = BlockSize - z.avail_out;
        return Packed::Compressed;
    }
    // The stream did not fit into one block: the block goes in raw.
    if (rc == Z_OK || rc == Z_BUF_ERROR)
        return Packed::DoesNotFit;
    return Packed::Failed;
}

bool BlockCodec::inflate(const std::uint8_t* in, std::size_t n, std::uint8_t* out, std::size_t& produced)
{
    Streams& s = *m_streams;
    z_stream& z = s.inflater;
    produced = 0;
    if (!s.inflaterReady) {
        if (s.inflaterFailed || inflateInit(&z) != Z_OK) {
            s.inflaterFailed = true;
            return false;
        }
        s.inflaterReady = true;
    } else if (inflateReset(&z) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(n);
    z.next_out = out;
    z.avail_out = static_cast<uInt>(BlockSize);
    const int rc = ::inflate(&z, Z_FINISH);
    // Produced is set even on failure, to what zlib wrote before it stopped.
    produced = BlockSize - z.avail_out;
    // Z_STREAM_END with input left over means bytes trail the stream, and a stream that needs more
    // than BlockSize bytes of output never reaches Z_STREAM_END; both count as failures.
    return rc == Z_STREAM_END && z.avail_in == 0;
}
