// PngChunkCheck: the chunk walk.
#include "Graphics/PngChunkCheck.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace KestrinEngine::Graphics {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A chunk's length field counts its data only; it is followed by four type bytes, the data and four CRC bytes.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kCrcSize = 4;
// This is 2^31 - 1, so the four type bytes added to an accepted length still fit the 32-bit count
// given to crc32.
constexpr std::uint32_t kLargestLength = 0x7fffffffu;

// The first byte is the most significant, so 00 00 00 0D reads as 13. Each byte is widened before
// its shift, since a plain int would overflow when a byte of 0x80 or more moves up 24 bits.
std::uint32_t ReadBigEndian(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

bool IsTypeLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool HasPngSignature(const unsigned char* bytes, std::size_t size)
{
    return bytes != nullptr && size >= sizeof(kSignature) && std::equal(kSignature, kSignature + 8, bytes);
}

std::string FindPngDamage(const unsigned char* bytes, std::size_t size)
{
    if (!HasPngSignature(bytes, size))
        return {};
    std::size_t at = sizeof(kSignature);
    while (true) {
        if (at == size)
            return "the file ends before its IEND chunk";
        // The position never passes the size, because a chunk is stepped over only once it is
        // known to fit; the unsigned subtraction therefore cannot wrap.
        if (size - at < kHeaderSize)
            return "the file ends inside a chunk header";
        const std::uint32_t length = ReadBigEndian(bytes + at);
        const unsigned char* type = bytes + at + 4;
        // Testing the letters before the name is built keeps unprintable bytes out of the later
        // messages.
        if (!std::all_of(type, type + 4, IsTypeLetter))
            return "the chunk at byte " + std::to_string(at) + " has no valid type";
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (length > kLargestLength)
            return "its " + name + " chunk gives a length of " + std::to_string(length) +
                   " bytes, more than a PNG chunk may hold";
        // Comparing what remains avoids a sum that could overflow. With 33 bytes and a chunk at 8
        // holding 13 data bytes, 17 remain after the header and 13 + 4 = 17 are needed, so it just
        // fits.
        if (size - at - kHeaderSize < std::size_t{length} + kCrcSize)
            return "the file ends inside its " + name + " chunk";
        const unsigned char* data = type + 4;
        const std::uint32_t stored = ReadBigEndian(data + length);
        // The checksum covers the type and the data, not the length.
        const uLong computed = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(4 + length));
        if (computed != stored)
            return "its " + name + " chunk fails its checksum";
        // IEND ends the walk only after its own checksum has matched; bytes behind it are not
        // looked at.
        if (name == "IEND")
            return {};
        at += kHeaderSize + length + kCrcSize;
    }
}

} // namespace KestrinEngine::Graphics
