// Decoding and generating samples. Conversion to the mixer's format goes through SDL's audio stream,
// which resamples and remixes any channel layout SDL knows.
#include "Platform/Audio/Sample.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace KestrinEngine::AudioLayer {

namespace {

// Converts `bytes` of audio in the given SDL format into interleaved float stereo at the mixer's rate.
bool ConvertToMixFormat(SDL_AudioFormat format, int channels, int rate, const void* bytes, int length,
                        std::vector<float>& out)
{
    if (channels <= 0 || rate <= 0)
        return false;
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                                 kChannels, kSampleRate);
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
    const bool ok = ConvertToMixFormat(wavFormat.format, wavFormat.channels, wavFormat.freq, buffer, static_cast<int>(length), out);
    SDL_FreeWAV(buffer);
    return ok ? OK : ERR_FILE_BAD;
}

Result DecodeOgg(const std::filesystem::path& path, std::vector<float>& out)
{
    if (!std::filesystem::exists(path))
        return ERR_FILE_NOTFOUND;
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(path.string().c_str(), &channels, &rate, &decoded);
    if (frames < 0 || !decoded)
        return ERR_FILE_BAD;
    const bool ok = ConvertToMixFormat(AUDIO_S16SYS, channels, rate, decoded,
                                       frames * channels * static_cast<int>(sizeof(short)), out);
    free(decoded);
    return ok ? OK : ERR_FILE_BAD;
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
