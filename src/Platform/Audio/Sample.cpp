// Decoding and generating samples. Conversion to the mixer's format goes through SDL's audio stream,
// which resamples and remixes any channel layout SDL knows.
#include "Platform/Audio/Sample.h"

#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/OggPages.h"
#include "Platform/Audio/WavLayout.h"
#include "Platform/OS/WholeFile.h"

#include <SDL.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <span>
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
    // A sound without samples (an empty data chunk) may come without a buffer, which SDL refuses to take.
    bool ok = (length == 0 || SDL_AudioStreamPut(stream, bytes, length) == 0) &&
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

// What a decoder found beside its result: what is wrong with the file, and whether the sound it gives stops
// where the damage begins (the part before it plays) or is whole (the damage lies in data the mixer does not use).
struct Decoded {
    Result result = OK;
    std::string problem;
    bool cutShort = false;
};

Decoded DecodeWav(std::span<const unsigned char> bytes, std::vector<float>& out)
{
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        return {ERR_FILE_BAD, "the file is too large"};
    const WavLayout layout(bytes);
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &wavFormat, &buffer, &length))
        return {ERR_FILE_BAD, layout.Damage().empty() ? std::string(SDL_GetError()) : layout.Damage()};
    const bool converted =
        ConvertToMixFormat(wavFormat.format, wavFormat.channels, wavFormat.freq, buffer, static_cast<int>(length), out);
    SDL_FreeWAV(buffer);
    if (!converted)
        return {ERR_FORMAT, "the mixer cannot play its " + std::to_string(wavFormat.channels) + " channels at " +
                                std::to_string(wavFormat.freq) + " Hz"};
    return {OK, layout.Damage(), layout.DataCutShort()};
}

// What the Vorbis decoder says of a stream it stopped on or refused.
std::string VorbisErrorText(int error)
{
    switch (error) {
    case OV_EREAD: return "the decoder could not read its stream";
    case OV_EFAULT: return "the decoder met an internal fault";
    case OV_EIMPL: return "the stream uses a feature the decoder lacks";
    case OV_EINVAL: return "its stream is invalid";
    case OV_ENOTVORBIS: return "it holds no Vorbis stream";
    case OV_EBADHEADER: return "its set-up headers are invalid";
    case OV_EVERSION: return "it is of an unknown Vorbis version";
    case OV_ENOTAUDIO: return "a packet holds no audio";
    case OV_EBADPACKET: return "a packet is invalid";
    case OV_EBADLINK: return "its stream is broken between two pages";
    case OV_HOLE: return "its stream has a gap";
    default: return "the decoder reports error " + std::to_string(error);
    }
}

// The bytes of one link, handed to the decoder as a stream that can only be read forward: the decoder then
// never seeks about in a damaged file.
struct VorbisSource {
    const unsigned char* bytes;
    size_t length;
    size_t position = 0;
};

size_t ReadVorbisSource(void* into, size_t size, size_t count, void* source)
{
    auto& from = *static_cast<VorbisSource*>(source);
    if (size == 0)
        return 0;
    const size_t items = std::min(count, (from.length - from.position) / size);
    std::copy_n(from.bytes + from.position, items * size, static_cast<unsigned char*>(into));
    from.position += items * size;
    return items;
}

// Decodes one stream of an Ogg file into float samples through libvorbis, the reference decoder, which is
// built for damaged input: a set-up header it cannot prove is refused, and audio damage ends the decoding with
// what came before it. `decoderError` is 0, or the decoder's code for what stopped or refused the stream.
bool DecodeVorbisStream(const unsigned char* bytes, size_t length, int& channels, int& rate,
                        std::vector<float>& samples, int& decoderError)
{
    decoderError = 0;
    VorbisSource source{bytes, length};
    const ov_callbacks callbacks{&ReadVorbisSource, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (const int opened = ov_open_callbacks(&source, &file, nullptr, 0, callbacks); opened != 0) {
        decoderError = opened;
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    channels = info ? info->channels : 0;
    rate = info ? static_cast<int>(info->rate) : 0;
    int firstLink = -1;
    samples.clear();
    while (channels > 0) {
        float** planes = nullptr;
        int link = 0;
        const long frames = ov_read_float(&file, &planes, 4096, &link);
        if (frames == 0)
            break;
        if (frames < 0 || (firstLink >= 0 && link != firstLink)) {
            // Damage, or another stream where this one should go on: what came before it stands.
            decoderError = frames < 0 ? static_cast<int>(frames) : OV_EBADLINK;
            break;
        }
        firstLink = link;
        const size_t start = samples.size();
        samples.resize(start + static_cast<size_t>(frames) * static_cast<size_t>(channels));
        for (long frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < channels; ++channel)
                samples[start + static_cast<size_t>(frame) * static_cast<size_t>(channels) +
                        static_cast<size_t>(channel)] = planes[channel][frame];
    }
    ov_clear(&file);
    return channels > 0 && rate > 0;
}

// Decodes every link of an Ogg file, one after the other, up to the first damage. A link the damage cut short, or
// one the decoder stops inside, gives what it holds before that point; a link that cannot be decoded at all ends
// the sound there, which the chain's warning says.
Decoded DecodeOgg(std::span<const unsigned char> bytes, const std::filesystem::path& path, std::vector<float>& out)
{
    const OggPages pages(bytes);
    std::string problem = pages.Damage();
    size_t read = 0;
    for (const auto& [start, length] : pages.Links()) {
        int channels = 0;
        int rate = 0;
        int decoderError = 0;
        std::vector<float> samples;
        std::vector<float> converted;
        const bool decoded = DecodeVorbisStream(bytes.data() + start, length, channels, rate, samples, decoderError);
        if (problem.empty() && decoderError != 0)
            problem = VorbisErrorText(decoderError);
        if (!decoded || !ConvertToMixFormat(AUDIO_F32SYS, channels, rate, samples.data(),
                                            static_cast<int>(samples.size() * sizeof(float)), converted))
            break;
        out.insert(out.end(), converted.begin(), converted.end());
        ++read;
        // The decoder stopped inside this link: what follows would not join on to what it gave.
        if (decoderError != 0)
            break;
    }
    if (read == 0)
        return {ERR_FILE_BAD, problem.empty() ? "the decoder cannot read its stream" : problem};
    if (read < pages.Links().size()) {
        Mixer::Warn(path.string() + " chains " + std::to_string(pages.Links().size()) + " streams; only the first " +
                    std::to_string(read) + " could be read and play");
        return {OK, "", false};
    }
    return {OK, problem, true};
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
    Decoded decoded;
    if (extension != ".wav" && extension != ".ogg") {
        decoded = {ERR_FORMAT, "it is neither a WAV nor an Ogg file"};
    } else if (const Platform::WholeFile file = Platform::ReadWholeFile(path); file.missing) {
        decoded = {ERR_FILE_NOTFOUND, "the file does not exist"};
    } else if (!file) {
        decoded = {ERR_FILE_BAD, "the file cannot be read: " + file.error};
    } else if (file.text.empty()) {
        decoded = {ERR_FILE_BAD, "the file is empty"};
    } else {
        const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(file.text.data()),
                                                   file.text.size());
        decoded = extension == ".wav" ? DecodeWav(bytes, data) : DecodeOgg(bytes, path, data);
    }
    if (result)
        *result = decoded.result;
    const std::string shown = "Sound file " + path.generic_string();
    if (decoded.result != OK) {
        Mixer::Warn(shown + " could not be read: " + decoded.problem);
        return nullptr;
    }
    if (!decoded.problem.empty() && decoded.cutShort) {
        char seconds[32];
        std::snprintf(seconds, sizeof(seconds), "%.2f", static_cast<double>(data.size() / kChannels) / kSampleRate);
        Mixer::Warn(shown + " is damaged (" + decoded.problem + "); decoding stopped at " + seconds +
                    " s, and the sound plays that far");
    } else if (!decoded.problem.empty()) {
        Mixer::Warn(shown + " is damaged (" + decoded.problem + "); its samples are whole and play");
    }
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
