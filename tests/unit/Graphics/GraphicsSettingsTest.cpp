// Graphics settings: values through their setters, the process-wide factors, and the window and swap interval.
#include "Graphics/GraphicsSettings.h"

#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using KestrinEngine::BloomQualityFactor;
using KestrinEngine::BloomSwitch;
using KestrinEngine::GraphicsSettings;
using KestrinEngine::ParticleQualityFactor;
using KestrinEngine::QualitySetting;

namespace {

// Restores the process-wide values for the tests that follow.
class GraphicsSettingsTest : public testing::Test {
protected:
    void TearDown() override
    {
        BloomQualityFactor = 1.0f;
        ParticleQualityFactor = 1.0f;
        BloomSwitch = true;
    }
};

} // namespace

// The settings show what is drawn: the renderers start at full quality with bloom on, and so do the settings;
// a value the renderers are given elsewhere is the value the settings show.
TEST_F(GraphicsSettingsTest, ShowWhatTheRenderersUseFromTheStart)
{
    const GraphicsSettings settings;
    EXPECT_EQ(BloomQualityFactor.load(), 1.0f);
    EXPECT_EQ(ParticleQualityFactor.load(), 1.0f);
    EXPECT_TRUE(BloomSwitch.load());
    EXPECT_EQ(settings.GetBloomQuality(), KestrinEngine::QualityHigh);
    EXPECT_EQ(settings.GetParticleQuality(), KestrinEngine::QualityHigh);
    EXPECT_TRUE(settings.GetBloomEnabled());
    EXPECT_TRUE(settings.GetSettingValue("BloomEnabled"));
    EXPECT_FALSE(settings.GetFullscreen());

    BloomQualityFactor = 0.75f;
    ParticleQualityFactor = 0.5f;
    BloomSwitch = false;
    EXPECT_EQ(settings.GetBloomQuality(), KestrinEngine::QualityMedium);
    EXPECT_EQ(settings.GetParticleQuality(), KestrinEngine::QualityLow);
    EXPECT_FALSE(settings.GetBloomEnabled());
}

// The vertical-sync and full-screen switches are the engine's flags once they are wired: what the engine
// starts with is what the settings read.
TEST_F(GraphicsSettingsTest, SwitchesReadTheEnginesFlags)
{
    GraphicsSettings settings;
    bool engineFullscreen = true;
    bool engineVsync = true;
    settings.SetEngineFlags(&engineFullscreen, &engineVsync);
    EXPECT_TRUE(settings.GetSettingValue("Vsync"));
    EXPECT_TRUE(settings.GetSettingValue("Fullscreen"));
    EXPECT_TRUE(settings.GetFullscreen());
    engineFullscreen = false;
    engineVsync = false;
    EXPECT_FALSE(settings.GetSettingValue("Vsync"));
    EXPECT_FALSE(settings.GetFullscreen());
}

TEST_F(GraphicsSettingsTest, QualitiesSetTheirFactors)
{
    struct Case {
        QualitySetting quality;
        float factor;
        int bloomPasses;
    };
    const Case cases[] = {{KestrinEngine::QualityLow, 0.5f, 5},
                          {KestrinEngine::QualityMedium, 0.75f, 8},
                          {KestrinEngine::QualityHigh, 1.0f, 10}};
    GraphicsSettings settings;
    for (const auto& c : cases) {
        settings.SetBloomQuality(c.quality);
        EXPECT_EQ(settings.GetBloomQuality(), c.quality);
        EXPECT_EQ(BloomQualityFactor.load(), c.factor);
        EXPECT_EQ(static_cast<int>(std::round(BloomQualityFactor.load() * 10.0f)), c.bloomPasses);
        settings.SetParticleQuality(c.quality);
        EXPECT_EQ(settings.GetParticleQuality(), c.quality);
        EXPECT_EQ(ParticleQualityFactor.load(), c.factor);
    }
}

TEST_F(GraphicsSettingsTest, QualitiesOutsideTheTableUseItsEnds)
{
    GraphicsSettings settings;
    settings.SetBloomQuality(static_cast<QualitySetting>(7));
    EXPECT_EQ(BloomQualityFactor.load(), 1.0f);
    settings.SetParticleQuality(static_cast<QualitySetting>(-3));
    EXPECT_EQ(ParticleQualityFactor.load(), 0.5f);
}

TEST_F(GraphicsSettingsTest, BloomSwitchByFunctionAndByName)
{
    GraphicsSettings settings;
    settings.SetBloomEnabled(false);
    EXPECT_FALSE(BloomSwitch.load());
    EXPECT_FALSE(settings.GetSettingValue("BloomEnabled"));
    settings.SetSettingValue("BloomEnabled", true);
    EXPECT_TRUE(BloomSwitch.load());
    EXPECT_TRUE(settings.GetBloomEnabled());
    EXPECT_TRUE(settings.GetSettingValue("BloomEnabled"));
}

TEST_F(GraphicsSettingsTest, NamesAreExact)
{
    GraphicsSettings settings;
    bool engineVsync = false;
    settings.SetEngineFlags(nullptr, &engineVsync);
    settings.SetBloomEnabled(false);
    for (const char* name : {"vsync", "VSYNC", "Vsync ", "bloomenabled", "Full screen", ""}) {
        settings.SetSettingValue(name, true);
        EXPECT_FALSE(settings.GetSettingValue(name)) << name;
    }
    EXPECT_FALSE(settings.GetSettingValue("Vsync"));
    EXPECT_FALSE(settings.GetBloomEnabled());
    EXPECT_FALSE(settings.GetFullscreen());
    EXPECT_FALSE(engineVsync);
}

class GraphicsSettingsWindowTest : public KestrinTest::GLTestContext { };

TEST_F(GraphicsSettingsWindowTest, VsyncSetsTheSwapIntervalAndTheEngineFlag)
{
    GraphicsSettings settings;
    bool engineVsync = true;
    settings.SetEngineFlags(nullptr, &engineVsync);
    settings.SetSettingValue("Vsync", false);
    EXPECT_FALSE(engineVsync);
    EXPECT_FALSE(settings.GetSettingValue("Vsync"));
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
    settings.SetSettingValue("Vsync", true);
    EXPECT_TRUE(engineVsync);
    EXPECT_TRUE(settings.GetSettingValue("Vsync"));
    settings.SetSettingValue("Vsync", false);
}

TEST_F(GraphicsSettingsWindowTest, FullscreenSwitchesTheWindowAndTheEngineFlag)
{
    GraphicsSettings settings;
    bool engineFullscreen = false;
    settings.SetWindow(Window());
    settings.SetEngineFlags(&engineFullscreen, nullptr);

    settings.SetFullscreen(true);
    EXPECT_TRUE(engineFullscreen);
    EXPECT_TRUE(settings.GetSettingValue("Fullscreen"));
    EXPECT_EQ(SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));

    settings.SetSettingValue("Fullscreen", false);
    EXPECT_FALSE(engineFullscreen);
    EXPECT_FALSE(settings.GetFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(0));
}

// Each switch tells the engine once the window has its new size; leaving full screen gives the window back the
// size it had before, which is the size the engine then reads.
TEST_F(GraphicsSettingsWindowTest, EachSwitchIsFollowedByTheWindowsNewSize)
{
    GraphicsSettings settings;
    bool engineFullscreen = false;
    settings.SetWindow(Window());
    settings.SetEngineFlags(&engineFullscreen, nullptr);
    int windowedWidth = 0, windowedHeight = 0;
    SDL_GetWindowSize(Window(), &windowedWidth, &windowedHeight);
    std::vector<std::pair<int, int>> sizes;
    settings.SetWindowSizeChanged([&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(Window(), &w, &h);
        sizes.emplace_back(w, h);
    });
    settings.SetFullscreen(true);
    ASSERT_EQ(sizes.size(), 1u);
    // The hidden test window keeps its size on the desktop; a shown one takes the desktop's (the whole-program
    // test of the game sees that).
    SDL_SetWindowSize(Window(), windowedWidth + 100, windowedHeight + 50);
    settings.SetSettingValue("Fullscreen", false);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes.back(), std::make_pair(windowedWidth, windowedHeight));
}
