// Decoding and generating samples. Conversion to the mixer's format goes through SDL's audio stream,
// which resamples and remixes any channel layout SDL knows.
#include "Platform/Audio/Sample.h"

#include "Platform/Audio/Mixer.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>

namespace KestrinEngine::AudioLayer {

namespace {

// Converts `bytes` of audio in the given SDL format into interleaved float stereo at the mixer's rate.
bool ConvertToMixFormat(SDL_AudioFormat format, int channels, int rate, const void* bytes, int length,
                        std::vector<float>& out)
{
    if (channels <= 0 || rate <= 0)
        return false;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, kChannels, kSampleRate);
    if (!stream)
        return false;
    // The resampler keeps back the last stretch of its input even when flushed; feeding some silence
    // after the sound brings all of it out, and the output is then cut to the sound's own length.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const auto inputFrames = static_cast<size_t>(length / frameBytes);
    const size_t wantedFrames = inputFrames * kSampleRate / static_cast<size_t>(rate);
    const std::vector<Uint8> padding(static_cast<size_t>(frameBytes) * 4096, 0);
    bool ok = SDL_AudioStreamPut(stream, bytes, length) == 0 &&
              SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    // The stream may hand out what it holds in more than one piece.
    while (ok) {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0)
            break;
        const size_t start = out.size();
        out.resize(start + static_cast<size_t>(available) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data() + start, available);
        ok = got >= 0;
        out.resize(start + (ok ? static_cast<size_t>(got) / sizeof(float) : 0));
        if (got == 0)
            break;
    }
    out.resize(std::min(out.size(), wantedFrames * kChannels));
    out.resize(out.size() - out.size() % kChannels);
    SDL_FreeAudioStream(stream);
    return ok;
}

std::string LowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

Result DecodeWav(const std::filesystem::path& path, std::vector<float>& out)
{
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &wavFormat, &buffer, &length))
        return std::filesystem::exists(path) ? ERR_FILE_BAD : ERR_FILE_NOTFOUND;
    const bool ok =
        ConvertToMixFormat(wavFormat.format, wavFormat.channels, wavFormat.freq, buffer, static_cast<int>(length), out);
    SDL_FreeWAV(buffer);
    return ok ? OK : ERR_FILE_BAD;
}

// An Ogg file may chain several streams, one after the other, each from a page that begins a stream to one
// that ends it. The decoder reads one stream, so the file is cut into its links at the pages that end a
// stream. Where the page structure breaks off, the rest stays with the link it is in, for the decoder to judge.
std::vector<std::pair<size_t, size_t>> OggLinks(const std::vector<unsigned char>& bytes)
{
    constexpr size_t headerSize = 27;
    constexpr unsigned char endOfStream = 0x04;
    std::vector<std::pair<size_t, size_t>> links;
    size_t linkStart = 0;
    size_t page = 0;
    while (page + headerSize <= bytes.size() && std::equal(bytes.begin() + static_cast<ptrdiff_t>(page),
                                                           bytes.begin() + static_cast<ptrdiff_t>(page + 4), "OggS")) {
        const size_t segments = bytes[page + 26];
        if (page + headerSize + segments > bytes.size())
            break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += bytes[page + headerSize + i];
        const size_t next = page + headerSize + segments + body;
        if (next > bytes.size())
            break;
        if ((bytes[page + 5] & endOfStream) && next < bytes.size()) {
            links.emplace_back(linkStart, next - linkStart);
            linkStart = next;
        }
        page = next;
    }
    links.emplace_back(linkStart, bytes.size() - linkStart);
    return links;
}

// Decodes one stream of an Ogg file into float samples. The decoder takes all its memory from a buffer of
// ours, never from the heap, so a damaged stream that stops it halfway leaves nothing behind once the buffer
// goes; the buffer grows while the decoder says it is too small, up to a limit no real stream comes near.
bool DecodeVorbisStream(const unsigned char* bytes, size_t length, int& channels, int& rate,
                        std::vector<float>& samples)
{
    constexpr size_t initialMemory = 256 * 1024;
    constexpr size_t memoryLimit = 64 * 1024 * 1024;
    if (length > static_cast<size_t>(INT32_MAX))
        return false;
    std::vector<char> memory(initialMemory);
    while (true) {
        const stb_vorbis_alloc buffer{memory.data(), static_cast<int>(memory.size())};
        int error = VORBIS__no_error;
        stb_vorbis* decoder = stb_vorbis_open_memory(bytes, static_cast<int>(length), &error, &buffer);
        bool tooSmall = decoder == nullptr && error == VORBIS_outofmem;
        if (decoder) {
            // Decoding takes its scratch space from what the set-up left of the buffer.
            const stb_vorbis_info info = stb_vorbis_get_info(decoder);
            tooSmall = static_cast<size_t>(info.setup_memory_required) + info.temp_memory_required > memory.size();
            if (!tooSmall) {
                channels = info.channels;
                rate = static_cast<int>(info.sample_rate);
                std::vector<float> chunk(4096 * static_cast<size_t>(std::max(channels, 1)));
                samples.clear();
                while (channels > 0) {
                    const int frames = stb_vorbis_get_samples_float_interleaved(decoder, channels, chunk.data(),
                                                                                static_cast<int>(chunk.size()));
                    if (frames <= 0)
                        break;
                    samples.insert(samples.end(), chunk.begin(),
                                   chunk.begin() + static_cast<ptrdiff_t>(frames) * channels);
                }
            }
            stb_vorbis_close(decoder);
            if (!tooSmall)
                return channels > 0 && rate > 0;
        }
        if (!tooSmall || memory.size() >= memoryLimit)
            return false;
        memory.assign(memory.size() * 2, 0);
    }
}

Result DecodeOgg(const std::filesystem::path& path, std::vector<float>& out)
{
    if (!std::filesystem::exists(path))
        return ERR_FILE_NOTFOUND;
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file && !file.eof())
        return ERR_FILE_BAD;
    const std::vector<std::pair<size_t, size_t>> links = OggLinks(bytes);
    size_t read = 0;
    for (const auto& [start, length] : links) {
        int channels = 0;
        int rate = 0;
        std::vector<float> samples;
        std::vector<float> converted;
        if (!DecodeVorbisStream(bytes.data() + start, length, channels, rate, samples) ||
            !ConvertToMixFormat(AUDIO_F32SYS, channels, rate, samples.data(),
                                static_cast<int>(samples.size() * sizeof(float)), converted))
            break;
        out.insert(out.end(), converted.begin(), converted.end());
        ++read;
    }
    if (read == 0)
        return ERR_FILE_BAD;
    if (read < links.size())
        Mixer::Warn(path.string() + " chains " + std::to_string(links.size()) + " streams; only the first " +
                    std::to_string(read) + " could be read and play");
    return OK;
}

size_t FramesFor(int milliseconds)
{
    return static_cast<size_t>(std::max(milliseconds, 0)) * kSampleRate / 1000;
}

} // namespace

std::shared_ptr<const Sample> Sample::LoadFile(const std::filesystem::path& path, Result* result)
{
    std::vector<float> data;
    const std::string extension = LowerExtension(path);
    Result outcome = ERR_FORMAT;
    if (extension == ".wav")
        outcome = DecodeWav(path, data);
    else if (extension == ".ogg")
        outcome = DecodeOgg(path, data);
    if (result)
        *result = outcome;
    if (outcome != OK)
        return nullptr;
    return FromFrames(std::move(data));
}

std::shared_ptr<const Sample> Sample::Tone(float hz, int milliseconds, float amplitude)
{
    const size_t frames = FramesFor(milliseconds);
    std::vector<float> data(frames * kChannels);
    const double step = 2.0 * std::numbers::pi * hz / kSampleRate;
    for (size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(amplitude * std::sin(step * static_cast<double>(i)));
        data[i * 2] = value;
        data[i * 2 + 1] = value;
    }
    return FromFrames(std::move(data));
}

std::shared_ptr<const Sample> Sample::Silence(int milliseconds)
{
    return FromFrames(std::vector<float>(FramesFor(milliseconds) * kChannels, 0.0f));
}

std::shared_ptr<const Sample> Sample::FromFrames(std::vector<float> interleavedStereo)
{
    interleavedStereo.resize(interleavedStereo.size() - interleavedStereo.size() % kChannels);
    return std::shared_ptr<const Sample>(new Sample(std::move(interleavedStereo)));
}

} // namespace KestrinEngine::AudioLayer
