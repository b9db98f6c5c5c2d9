// OggPages: the page walk and the page checksum.
#include "Platform/Audio/OggPages.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace KestrinEngine::AudioLayer {

namespace {

// The fixed part of a page header. Its last byte, at offset 26, counts the entries of the segment
// table that follows.
constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kChecksumAt = 22;
constexpr unsigned char kEndOfStream = 0x04;

// Entry i is what byte i leaves after eight shifts through the polynomial, so the checksum can go
// a byte at a time. For i = 1, seven shifts bring the bit to the top and the eighth drops it,
// leaving 0x04c11db7.
constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04c11db7u : value << 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

std::uint32_t ReadLittleEndian(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}

} // namespace

unsigned OggPages::PageChecksum(const unsigned char* page, std::size_t length)
{
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = (i >= kChecksumAt && i < kChecksumAt + 4) ? 0 : page[i];
        crc = (crc << 8) ^ kTable[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

OggPages::OggPages(std::span<const unsigned char> bytes)
{
    const std::size_t size = bytes.size();
    std::size_t linkStart = 0;
    std::size_t page = 0;
    bool ended = false; // the last whole page ended its stream
    while (page < size) {
        const std::string where = "byte " + std::to_string(page);
        if (size - page < kHeaderSize) {
            damage_ = "the file ends inside the page header at " + where;
            break;
        }
        if (!std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(page),
                        bytes.begin() + static_cast<std::ptrdiff_t>(page + 4), "OggS")) {
            damage_ = page == 0 ? "it is not an Ogg file" : "no page begins at " + where + ", where one should";
            break;
        }
        const std::size_t segments = bytes[page + 26];
        std::size_t next = page + kHeaderSize + segments;
        // The size table is read only if it lies wholly inside the file; otherwise `next` is
        // already past the end and the test below reports it. Two segments of 255 and 10 bytes
        // give 27 + 2 + 265 = 294 bytes to the next page.
        if (next <= size) {
            for (std::size_t i = 0; i < segments; ++i)
                next += bytes[page + kHeaderSize + i];
        }
        if (next > size) {
            damage_ = "the file ends inside the page at " + where;
            break;
        }
        if (PageChecksum(bytes.data() + page, next - page) != ReadLittleEndian(bytes.data() + page + kChecksumAt)) {
            damage_ = "the page at " + where + " fails its checksum";
            break;
        }
        // Reached only by a page that passed every check, so after a break `page` still marks the
        // end of the last good one.
        ended = (bytes[page + 5] & kEndOfStream) != 0;
        page = next;
        if (ended) {
            links_.emplace_back(linkStart, page - linkStart);
            linkStart = page;
        }
    }
    // Whole pages since the last finished link form a final, unended link. Damage in a link's
    // first page leaves `page` equal to `linkStart`, and nothing is added.
    if (page > linkStart)
        links_.emplace_back(linkStart, page - linkStart);
    if (damage_.empty() && size == 0)
        damage_ = "the file is empty";
    else if (damage_.empty() && !ended)
        damage_ = "the file ends before the page that ends its stream";
}

} // namespace KestrinEngine::AudioLayer
