// Decoding samples: WAV through SDL and Ogg Vorbis through stb_vorbis, converted to 48 kHz stereo.
#include "support/AudioTestSupport.h"

#include "Core/Messages.h"
#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/Sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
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
