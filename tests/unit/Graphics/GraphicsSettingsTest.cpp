// Graphics settings: values through their setters, the process-wide factors, and the window and swap interval.
#include "Graphics/GraphicsSettings.h"

#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST_F(GraphicsSettingsTest, StartsLowAndOffWhileTheRenderersRunAtFullQuality)
{
    const GraphicsSettings settings;
    EXPECT_EQ(settings.GetBloomQuality(), KestrinEngine::QualityLow);
    EXPECT_EQ(settings.GetParticleQuality(), KestrinEngine::QualityLow);
    EXPECT_FALSE(settings.GetBloomEnabled());
    EXPECT_FALSE(settings.GetFullscreen());
    for (const char* name : {"BloomEnabled", "Vsync", "Fullscreen"})
        EXPECT_FALSE(settings.GetSettingValue(name)) << name;
    EXPECT_EQ(BloomQualityFactor.load(), 1.0f);
    EXPECT_EQ(ParticleQualityFactor.load(), 1.0f);
    EXPECT_TRUE(BloomSwitch.load());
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
    bool engineVsync = true;
    settings.SetEngineFlags(nullptr, &engineVsync);
    for (const char* name : {"vsync", "VSYNC", "Vsync ", "bloomenabled", "Full screen", ""}) {
        settings.SetSettingValue(name, true);
        EXPECT_FALSE(settings.GetSettingValue(name)) << name;
    }
    EXPECT_FALSE(settings.GetSettingValue("Vsync"));
    EXPECT_FALSE(settings.GetBloomEnabled());
    EXPECT_FALSE(settings.GetFullscreen());
    EXPECT_TRUE(engineVsync);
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
