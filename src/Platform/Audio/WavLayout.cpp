// WavLayout: the chunk walk and the sampler chunk's checks.
#include "Platform/Audio/WavLayout.h"

#include <algorithm>
#include <vector>

namespace KestrinEngine::AudioLayer {

namespace {

// The constructor does all the work: it lists the chunks of the file, works out the sound's length
// from the format and data chunks, then goes over the list in file order and checks each chunk.
// The list is complete before the checks start because a sampler chunk may stand before the data
// chunk that its loops are measured against. The first damage found ends the checks, so `damage_`
// holds one message at most.
constexpr std::size_t kChunkHeader = 8;
// A sampler chunk: nine 32-bit fields (the loop count at 28), then 24 bytes per loop (start at 8, end at 12).
constexpr std::size_t kSamplerHeader = 36;
constexpr std::size_t kSamplerLoop = 24;
// Writers that stream set sizes they do not know yet to 0 or to all ones.
constexpr std::uint32_t kUnknownSize = 0xffffffffu;

// Little-endian, as RIFF stores its numbers. There is no bounds check here: the caller must know
// that four bytes from `at` on exist.
std::uint32_t Read32(std::span<const unsigned char> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) | (std::uint32_t{bytes[at + 2]} << 16) |
           (std::uint32_t{bytes[at + 3]} << 24);
}

std::uint16_t Read16(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool Is(std::span<const unsigned char> bytes, std::size_t at, const char* id)
{
    return std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

WavLayout::WavLayout(std::span<const unsigned char> bytes)
{
    // The size test comes first because the two `Is` calls read up to byte 12.
    if (bytes.size() < 12 || !Is(bytes, 0, "RIFF") || !Is(bytes, 8, "WAVE"))
        return;
    std::vector<Chunk> chunks;
    std::size_t at = 12;
    // `at` never passes the end here, so the unsigned subtraction cannot wrap. Fewer than eight
    // bytes left over cannot form a header and are ignored.
    while (bytes.size() - at >= kChunkHeader) {
        Chunk chunk;
        chunk.id.assign(reinterpret_cast<const char*>(bytes.data() + at), 4);
        chunk.declared = Read32(bytes, at + 4);
        chunk.start = at + kChunkHeader;
        // With 1000 bytes declared and 400 left in the file, `held` is 400.
        chunk.held = std::min<std::size_t>(chunk.declared, bytes.size() - chunk.start);
        chunks.push_back(chunk);
        // The place of a next header is unknown after a cut chunk, so the walk ends. The chunk is
        // already in the list, where the checks below find it.
        if (chunk.held < chunk.declared)
            break;
        // Chunks of an odd size are followed by a pad byte.
        at = chunk.start + chunk.declared + (chunk.declared & 1u);
        // A last chunk of odd size without its pad byte puts `at` one past the end; going on would
        // wrap the subtraction in the loop's condition.
        if (at > bytes.size())
            break;
    }

    // The sound's length in frames, where its format gives whole frames of a fixed size (PCM and float); 0
    // where it does not.
    std::uint64_t frames = 0;
    const auto format = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.id == "fmt "; });
    const auto data = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.id == "data"; });
    // Sixteen bytes cover both fields read here, the tag at 0 and the block size at 12.
    if (format != chunks.end() && data != chunks.end() && format->held >= 16) {
        const std::uint16_t tag = Read16(bytes, format->start);
        const std::uint16_t blockAlign = Read16(bytes, format->start + 12);
        // A data chunk of 1000 bytes with 4 bytes a frame gives 250 frames; the test for zero
        // guards the division.
        if ((tag == 1 || tag == 3 || tag == 0xfffe) && blockAlign > 0)
            frames = data->held / blockAlign;
    }

    for (const Chunk& chunk : chunks) {
        if (chunk.held < chunk.declared) {
            if (chunk.id == "data" && chunk.declared != kUnknownSize) {
                damage_ = "its data chunk holds " + std::to_string(chunk.held) + " of the " +
                          std::to_string(chunk.declared) + " bytes its header gives";
                dataCutShort_ = true;
            } else if (chunk.id != "data") {
                damage_ = "its \"" + chunk.id + "\" chunk gives " + std::to_string(chunk.declared) + " bytes where " +
                          std::to_string(chunk.held) + " are left in the file";
            }
            // Leaves even when no damage was noted, as for a streamed data chunk of unknown size:
            // the RIFF size check below holds only when all chunks are whole.
            return;
        }
        if (chunk.id == "smpl") {
            CheckSampler(bytes, chunk, frames);
            if (!damage_.empty())
                return;
        }
    }
    // The RIFF size leaves out the first eight bytes, so a whole file of 1044 bytes gives 1036.
    // Only a size too large is damage; extra bytes after the RIFF data pass.
    const std::uint32_t riffSize = Read32(bytes, 4);
    // Every chunk is whole, so what is missing came after them.
    if (riffSize != 0 && riffSize != kUnknownSize && riffSize > bytes.size() - 8)
        damage_ = "its RIFF header gives " + std::to_string(riffSize) + " bytes where the file holds " +
                  std::to_string(bytes.size() - 8);
}

// Called only for a chunk the file holds whole, so any offset within `held` can be read.
void WavLayout::CheckSampler(std::span<const unsigned char> bytes, const Chunk& sampler, std::uint64_t frames)
{
    if (sampler.held < kSamplerHeader) {
        damage_ = "its sampler chunk is " + std::to_string(sampler.held) + " bytes long, too short for its header";
        return;
    }
    const std::uint32_t loops = Read32(bytes, sampler.start + 28);
    // Rounds down to whole entries: 60 bytes give (60 - 36) / 24 = 1 loop, and so do 83.
    const std::size_t room = (sampler.held - kSamplerHeader) / kSamplerLoop;
    // Must come before the loop below, whose reads rely on the count fitting the chunk.
    if (loops > room) {
        damage_ = "its sampler chunk lists " + std::to_string(loops) + " loops but holds room for " +
                  std::to_string(room);
        return;
    }
    for (std::uint32_t loop = 0; loop < loops; ++loop) {
        const std::size_t entry = sampler.start + kSamplerHeader + loop * kSamplerLoop;
        const std::uint32_t first = Read32(bytes, entry + 8);
        const std::uint32_t last = Read32(bytes, entry + 12);
        const std::string name = "loop " + std::to_string(loop + 1) + " of its sampler chunk";
        if (last < first) {
            damage_ = name + " ends (at sample " + std::to_string(last) + ") before it starts (at sample " +
                      std::to_string(first) + ")";
            return;
        }
        // An end equal to the length passes: with 250 frames, 250 is accepted and 251 is not. A
        // length of 0 means unknown and turns the check off.
        if (frames > 0 && last > frames) {
            damage_ = name + " ends at sample " + std::to_string(last) + ", beyond the sound's " +
                      std::to_string(frames) + " samples";
            return;
        }
    }
}

} // namespace KestrinEngine::AudioLayer
