// Decoding samples: WAV through SDL and Ogg Vorbis through libvorbis, converted to 48 kHz stereo.
#include "support/AudioTestSupport.h"

#include "Core/Messages.h"
#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/Sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace KestrinEngine::AudioLayer;

namespace {

void Put16(std::ofstream& out, uint16_t v)
{
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// A mono 16-bit WAV of a constant level, at 24 kHz so that decoding must also resample.
void WriteConstantWav(const std::filesystem::path& path, int frames, int16_t level)
{
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, static_cast<uint32_t>(36 + frames * 2));
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 24000);
    Put32(out, 48000);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, static_cast<uint32_t>(frames * 2));
    for (int i = 0; i < frames; ++i)
        Put16(out, static_cast<uint16_t>(level));
}

TEST(SampleTest, WavIsResampledToStereoAtTheMixRate)
{
    KestrinTest::TemporaryFolder folder;
    const auto path = folder.Path() / "level.wav";
    WriteConstantWav(path, 12000, 16384); // half a second at half scale
    Result result = ERR_FILE_BAD;
    auto sample = Sample::LoadFile(path, &result);
    ASSERT_EQ(result, OK);
    ASSERT_TRUE(sample);
    EXPECT_NEAR(static_cast<double>(sample->FrameCount()), 24000.0, 64.0);
    const float* frames = sample->Frames();
    EXPECT_NEAR(frames[10000 * 2], 0.5f, 0.01f);
    EXPECT_NEAR(frames[10000 * 2 + 1], 0.5f, 0.01f);
}

TEST(SampleTest, OggVorbisDecodes)
{
    Result result = ERR_FILE_BAD;
    auto sample = Sample::LoadFile(KESTRIN_TEST_DATA_DIR "/Audio/tone440.ogg", &result);
    ASSERT_EQ(result, OK);
    ASSERT_TRUE(sample);
    EXPECT_NEAR(sample->LengthMilliseconds(), 1000, 30);
    std::vector<float> middle(sample->Frames() + 12000 * 2, sample->Frames() + 36000 * 2);
    EXPECT_NEAR(KestrinTest::Rms(middle), KestrinTest::SineRms(0.5), 0.03);
}

TEST(SampleTest, BadFilesGiveTheirResult)
{
    KestrinTest::TemporaryFolder folder;
    const struct {
        const char* name;
        const char* contents;
        Result expected;
    } cases[] = {
        {"missing.wav", nullptr, ERR_FILE_NOTFOUND},
        {"missing.ogg", nullptr, ERR_FILE_NOTFOUND},
        {"garbage.wav", "not a wave file", ERR_FILE_BAD},
        {"garbage.ogg", "not an ogg file", ERR_FILE_BAD},
        {"music.mp3", "", ERR_FORMAT},
    };
    for (const auto& c : cases) {
        const auto path = c.contents ? folder.Write(c.name, c.contents) : folder.Path() / c.name;
        Result result = OK;
        EXPECT_FALSE(Sample::LoadFile(path, &result)) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Damaged copies of a good file: cut short anywhere, or with bytes of its headers and audio overwritten.
// Each either decodes or gives ERR_FILE_BAD; none crashes, and (under the leak checker) none leaks.
TEST(SampleTest, DamagedOggFilesFailCleanly)
{
    KestrinTest::TemporaryFolder folder;
    const std::string good = ReadBytes(KESTRIN_TEST_DATA_DIR "/Audio/tone440.ogg");
    ASSERT_GT(good.size(), 4000u);
    std::vector<std::string> damaged;
    for (std::size_t length = 0; length < good.size(); length += 97)
        damaged.push_back(good.substr(0, length));
    for (std::size_t at = 4; at < good.size(); at += 13) {
        std::string copy = good;
        copy[at] = static_cast<char>(copy[at] ^ 0x5A);
        damaged.push_back(copy);
    }
    int failed = 0;
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const auto path = folder.Write("damaged" + std::to_string(i) + ".ogg", damaged[i]);
        Result result = OK;
        const auto sample = Sample::LoadFile(path, &result);
        EXPECT_EQ(result == OK, sample != nullptr) << i;
        EXPECT_TRUE(result == OK || result == ERR_FILE_BAD) << i << ": " << result;
        failed += result == ERR_FILE_BAD ? 1 : 0;
    }
    EXPECT_GT(failed, 20) << "the damage reaches the decoder";
}

// A chained file (one stream after another) plays every link; when a later link cannot be read, the links
// before it play and a warning says how many of them there were.
TEST(SampleTest, ChainedOggFilesPlayEveryLink)
{
    KestrinTest::TemporaryFolder folder;
    const std::string tone = ReadBytes(KESTRIN_TEST_DATA_DIR "/Audio/tone440.ogg");
    std::vector<std::string> messages;
    KestrinEngine::AudioLayer::Mixer::SetWarningHandler([&](const std::string& text) { messages.push_back(text); });
    Result result = ERR_FILE_BAD;
    const auto chained = Sample::LoadFile(folder.Write("chained.ogg", tone + tone + tone), &result);
    ASSERT_EQ(result, OK);
    ASSERT_TRUE(chained);
    EXPECT_NEAR(chained->LengthMilliseconds(), 3000, 60);
    for (int second = 0; second < 3; ++second) {
        const float* start = chained->Frames() + (second * 48000 + 12000) * 2;
        EXPECT_NEAR(KestrinTest::Rms(std::vector<float>(start, start + 24000 * 2)), KestrinTest::SineRms(0.5), 0.03)
            << second;
    }
    EXPECT_TRUE(messages.empty());

    // The second link's set-up header overwritten: the first link plays, and that is said.
    std::string broken = tone;
    for (std::size_t at = 200; at < 3000; ++at)
        broken[at] = static_cast<char>(0xA5);
    const auto path = folder.Write("cut.ogg", tone + broken);
    const auto first = Sample::LoadFile(path, &result);
    KestrinEngine::AudioLayer::Mixer::SetWarningHandler({});
    ASSERT_EQ(result, OK);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->LengthMilliseconds(), 1000, 30);
    EXPECT_EQ(messages,
              (std::vector<std::string>{path.string() + " chains 2 streams; only the first 1 could be read and play"}));
}

// A RIFF chunk: its id, the size its header gives (the contents' own size unless `size` is given) and contents.
std::string Chunk(const std::string& id, const std::string& contents, int64_t size = -1)
{
    std::string chunk = id;
    const auto declared = static_cast<uint32_t>(size < 0 ? static_cast<int64_t>(contents.size()) : size);
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back(static_cast<char>((declared >> shift) & 0xff));
    return chunk + contents + (contents.size() % 2 ? std::string(1, '\0') : std::string());
}

// `value` in `bytes` little-endian bytes; bytes past the fourth are zero.
std::string Little(uint32_t value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text.push_back(static_cast<char>(i < 4 ? (value >> (8 * i)) & 0xff : 0));
    return text;
}

// A "fmt " chunk's contents: format tag 1 (PCM) or 3 (float), channels, rate, bits per sample.
std::string Format(int tag, int channels, int rate, int bits)
{
    const int block = channels * bits / 8;
    return Little(static_cast<uint32_t>(tag), 2) + Little(static_cast<uint32_t>(channels), 2) +
           Little(static_cast<uint32_t>(rate), 4) + Little(static_cast<uint32_t>(rate * block), 4) +
           Little(static_cast<uint32_t>(block), 2) + Little(static_cast<uint32_t>(bits), 2);
}

// A sampler chunk's contents with the given loops (start, end), listing `listed` loops (their number unless given).
std::string Sampler(const std::vector<std::pair<uint32_t, uint32_t>>& loops, int listed = -1)
{
    std::string contents = Little(0, 4 * 7) + Little(static_cast<uint32_t>(listed < 0 ? loops.size() : listed), 4) +
                           Little(0, 4);
    for (const auto& [start, end] : loops)
        contents += Little(0, 8) + Little(start, 4) + Little(end, 4) + Little(0, 8);
    return contents;
}

// A WAVE file of the chunks; the RIFF size is theirs unless given.
std::string Wave(const std::string& chunks, int64_t riffSize = -1)
{
    const std::string body = "WAVE" + chunks;
    return "RIFF" + Little(static_cast<uint32_t>(riffSize < 0 ? static_cast<int64_t>(body.size()) : riffSize), 4) +
           body;
}

// What the warning handler receives while a test runs.
class Warnings {
public:
    Warnings()
    {
        Mixer::SetWarningHandler([this](const std::string& text) { lines_.push_back(text); });
    }
    ~Warnings() { Mixer::SetWarningHandler({}); }
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    std::vector<std::string> lines_;
};

std::string Seconds(const Sample& sample)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(sample.FrameCount()) / 48000.0);
    return text;
}

// How a damaged or unusual file is meant to come out.
enum class Outcome {
    Whole, // loads, nothing said
    CutShort, // loads the part before the damage, and a warning says what and how far it got
    WholeButDamaged, // loads in full, and a warning says what is damaged
    Refused, // loads nothing, and a warning says why
};

struct ReaderCase {
    std::string name;
    std::string bytes;
    Outcome outcome;
    std::string reason; // the reason the warning gives
    double seconds = -1.0; // the length of what loads, where it matters
};

// Loads each case's file and checks its result, its length and the one warning that names it.
void CheckReaderCases(const std::vector<ReaderCase>& cases)
{
    KestrinTest::TemporaryFolder folder;
    Warnings warnings;
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.Write(c.name, c.bytes);
        Result result = OK;
        const auto sample = Sample::LoadFile(path, &result);
        const std::vector<std::string> lines = warnings.Take();
        const std::string file = "Sound file " + path.generic_string();
        if (c.outcome == Outcome::Refused) {
            EXPECT_FALSE(sample);
            EXPECT_NE(result, OK);
            EXPECT_EQ(lines, std::vector<std::string>{file + " could not be read: " + c.reason});
            continue;
        }
        ASSERT_TRUE(sample) << (lines.empty() ? "" : lines.front());
        EXPECT_EQ(result, OK);
        if (c.seconds >= 0.0) {
            EXPECT_NEAR(static_cast<double>(sample->FrameCount()) / 48000.0, c.seconds, 0.05);
        }
        if (c.outcome == Outcome::Whole) {
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else if (c.outcome == Outcome::CutShort) {
            EXPECT_EQ(lines, std::vector<std::string>{file + " is damaged (" + c.reason + "); decoding stopped at " +
                                                      Seconds(*sample) + " s, and the sound plays that far"});
        } else {
            EXPECT_EQ(lines,
                      std::vector<std::string>{file + " is damaged (" + c.reason + "); its samples are whole and play"});
        }
    }
}

std::string Noise(std::size_t length)
{
    std::string noise;
    for (std::size_t i = 0; i < length; ++i)
        noise.push_back(static_cast<char>((i * 151 + 7) % 251));
    return noise;
}

// The bundled 8 s music loop (44.1 kHz) and copies of it damaged as files are in the wild: its pages start at
// bytes 0, 58, 3244, 7512, 11740, 15939, 20152 and 24350, each about 1.5 s of sound after the headers.
TEST(SampleTest, OggReaderTellsDamageFromContent)
{
    const std::string music = ReadBytes(KESTRIN_SOURCE_DIR "/Resources/Banks/Samples/MainMusic.ogg");
    ASSERT_EQ(music.size(), 25642u);
    std::string scrambled = music;
    const std::string noise = Noise(2000);
    scrambled.replace(music.size() / 2 - 1000, 2000, noise);
    std::string lostPage = music;
    lostPage.replace(7512, 4, "Oggs");
    std::string flipped = music;
    flipped[20000] = static_cast<char>(flipped[20000] ^ 0x10);
    const std::vector<ReaderCase> cases = {
        {"whole.ogg", music, Outcome::Whole, "", 8.0},
        {"tone.ogg", ReadBytes(KESTRIN_TEST_DATA_DIR "/Audio/tone440.ogg"), Outcome::Whole, "", 1.0},
        {"scrambled.ogg", scrambled, Outcome::CutShort, "the page at byte 11740 fails its checksum", 3.01},
        {"one bit.ogg", flipped, Outcome::CutShort, "the page at byte 15939 fails its checksum", 4.51},
        {"half.ogg", music.substr(0, music.size() / 2), Outcome::CutShort,
         "the file ends inside the page at byte 11740", 3.01},
        {"page boundary.ogg", music.substr(0, 11740), Outcome::CutShort,
         "the file ends before the page that ends its stream", 3.01},
        {"lost page.ogg", lostPage, Outcome::CutShort, "no page begins at byte 7512, where one should", 1.5},
        {"headers only.ogg", music.substr(0, 3244), Outcome::CutShort,
         "the file ends before the page that ends its stream", 0.0},
        {"broken headers.ogg", music.substr(0, 1000) + noise + music.substr(3000), Outcome::Refused,
         "the page at byte 58 fails its checksum"},
        {"empty.ogg", "", Outcome::Refused, "the file is empty"},
        {"one byte.ogg", music.substr(0, 1), Outcome::Refused, "the file ends inside the page header at byte 0"},
        {"noise.ogg", noise, Outcome::Refused, "it is not an Ogg file"},
        // Every page checksum right, the set-up header wrong: only the decoder can tell, and it refuses it.
        {"bad set-up.ogg", KestrinTest::WithDamagedSetupHeader(music), Outcome::Refused,
         "its set-up headers are invalid"},
    };
    CheckReaderCases(cases);
}

// Set-up headers damaged in many places, each file with its page checksums made right again, so that every
// damage reaches the decoder: each file decodes or is refused, and none crashes or (under the sanitizers)
// reads or writes out of bounds.
TEST(SampleTest, DamagedSetupHeadersBehindRightChecksumsNeverCrash)
{
    KestrinTest::TemporaryFolder folder;
    const std::string tone = ReadBytes(KESTRIN_TEST_DATA_DIR "/Audio/tone440.ogg");
    const std::size_t setup = tone.find("\x05vorbis");
    ASSERT_NE(setup, std::string::npos);
    Warnings warnings;
    int refused = 0;
    unsigned seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (int i = 0; i < 300; ++i) {
        std::string damaged = tone;
        for (int change = 0; change < 1 + i % 4; ++change)
            damaged[setup + 7 + next() % 3000] = static_cast<char>(next());
        const auto path = folder.Write("setup" + std::to_string(i) + ".ogg", KestrinTest::WithRightChecksums(damaged));
        Result result = OK;
        const auto sample = Sample::LoadFile(path, &result);
        EXPECT_EQ(result == OK, sample != nullptr) << i;
        EXPECT_TRUE(result == OK || result == ERR_FILE_BAD) << i << ": " << result;
        refused += result == ERR_FILE_BAD ? 1 : 0;
    }
    EXPECT_GT(refused, 100) << "the damage reaches the decoder";
}

// WAVE files as other tools write them, damaged or not: SDL takes a data chunk shorter than its header says and
// passes over broken chunks it does not use; an empty data chunk is a sound of no length.
TEST(SampleTest, WavReaderTellsDamageFromContent)
{
    const std::string format = Chunk("fmt ", Format(1, 1, 8000, 16));
    const std::string samples(16000, '\x10'); // one second
    const std::string data = Chunk("data", samples);
    const std::string jump = ReadBytes(KESTRIN_SOURCE_DIR "/Resources/Banks/Samples/Jump.wav");
    ASSERT_GT(jump.size(), 10000u);
    const std::vector<ReaderCase> cases = {
        {"sound.wav", Wave(format + data), Outcome::Whole, "", 1.0},
        {"no samples.wav", Wave(format + Chunk("data", "")), Outcome::Whole, "", 0.0},
        {"sampler.wav", Wave(format + data + Chunk("smpl", Sampler({{100, 7999}}))), Outcome::Whole, "", 1.0},
        {"bundled.wav", jump, Outcome::Whole, ""},
        {"short data.wav", Wave(format + Chunk("data", samples.substr(0, 4000), 16000)), Outcome::CutShort,
         "its data chunk holds 4000 of the 16000 bytes its header gives", 0.25},
        {"bundled half.wav", jump.substr(0, jump.size() / 2), Outcome::CutShort,
         "its data chunk holds " + std::to_string(jump.size() / 2 - 44) + " of the " + std::to_string(jump.size() - 44) +
             " bytes its header gives"},
        {"too many loops.wav", Wave(format + data + Chunk("smpl", Sampler({{100, 200}}, 3))), Outcome::WholeButDamaged,
         "its sampler chunk lists 3 loops but holds room for 1", 1.0},
        {"short sampler.wav", Wave(format + data + Chunk("smpl", std::string(20, '\0'))), Outcome::WholeButDamaged,
         "its sampler chunk is 20 bytes long, too short for its header", 1.0},
        {"backward loop.wav", Wave(format + data + Chunk("smpl", Sampler({{100, 200}, {5000, 300}}))),
         Outcome::WholeButDamaged, "loop 2 of its sampler chunk ends (at sample 300) before it starts (at sample 5000)",
         1.0},
        {"loop past the end.wav", Wave(format + data + Chunk("smpl", Sampler({{100, 9000}}))),
         Outcome::WholeButDamaged, "loop 1 of its sampler chunk ends at sample 9000, beyond the sound's 8000 samples",
         1.0},
        {"sampler past the end.wav", Wave(format + data + Chunk("smpl", Sampler({{100, 200}}), 1000)),
         Outcome::WholeButDamaged, "its \"smpl\" chunk gives 1000 bytes where 60 are left in the file", 1.0},
        {"riff past the end.wav", Wave(format + data, 90000), Outcome::WholeButDamaged,
         "its RIFF header gives 90000 bytes where the file holds 16036", 1.0},
        {"sampler before the data.wav", Wave(format + Chunk("smpl", Sampler({{100, 200}}), 99999) + data),
         Outcome::Refused, "its \"smpl\" chunk gives 99999 bytes where 16068 are left in the file"},
        {"float64.wav", Wave(Chunk("fmt ", Format(3, 1, 8000, 64)) + Chunk("data", std::string(800, '\0'))),
         Outcome::Refused, "64-bit IEEE floating-point format not supported"},
        {"twenty channels.wav", Wave(Chunk("fmt ", Format(1, 20, 8000, 16)) + Chunk("data", std::string(800, '\0'))),
         Outcome::Refused, "the mixer cannot play its 20 channels at 8000 Hz"},
        {"empty.wav", "", Outcome::Refused, "the file is empty"},
        {"one byte.wav", "R", Outcome::Refused, "Could not read RIFF header"},
        {"noise.wav", Noise(300), Outcome::Refused, "Could not find RIFF or WAVE identifiers (not a Waveform file)"},
    };
    CheckReaderCases(cases);
}

TEST(SampleTest, ToneHasItsLengthAndLevel)
{
    auto tone = Sample::Tone(1000.0f, 250, 0.8f);
    EXPECT_EQ(tone->FrameCount(), 12000u);
    EXPECT_EQ(tone->LengthMilliseconds(), 250);
    EXPECT_NEAR(KestrinTest::Rms(std::vector<float>(tone->Frames(), tone->Frames() + 24000)), KestrinTest::SineRms(0.8),
                0.005);
    EXPECT_EQ(Sample::Silence(-5)->FrameCount(), 0u);
}

} // namespace
