// OggPages: the page structure of an Ogg file, read before the Vorbis decoder sees it. The decoder checks no
// page checksums and cannot tell a file that was cut short from one that ends, so damage would play as noise
// or end the sound early without a word. This walks the pages from the start, checks each one's CRC, and cuts
// the file into its links (chained streams, each ended by a page that ends its stream). The walk stops at the
// first damage; only whole, sound pages before it are handed on, and `damage` says what was found.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace KestrinEngine::AudioLayer {

class OggPages {
public:
    explicit OggPages(std::span<const unsigned char> bytes);

    // Each link as (first byte, length): whole pages only. A link the damage cut short is the last one.
    const std::vector<std::pair<std::size_t, std::size_t>>& Links() const { return links_; }
    // Empty for a sound file; else what is wrong ("the page at byte 12821 fails its checksum").
    const std::string& Damage() const { return damage_; }

    // The CRC of an Ogg page (polynomial 0x04c11db7, most significant bit first, no reflection), over its bytes
    // with the checksum field taken as zero.
    static unsigned PageChecksum(const unsigned char* page, std::size_t length);

private:
    std::vector<std::pair<std::size_t, std::size_t>> links_;
    std::string damage_;
};

} // namespace KestrinEngine::AudioLayer
