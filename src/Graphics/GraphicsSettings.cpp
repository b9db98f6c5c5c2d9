// Graphics quality and screen settings.
#include "Graphics/GraphicsSettings.h"

#include <SDL.h>

#include <algorithm>

namespace KestrinEngine {

std::atomic<float> BloomQualityFactor{1.0f};
std::atomic<float> ParticleQualityFactor{1.0f};
std::atomic<bool> BloomSwitch{true};

namespace {

constexpr float BloomFactors[] = {0.5f, 0.75f, 1.0f};
constexpr float ParticleFactors[] = {0.5f, 0.75f, 1.0f};

int TableIndex(QualitySetting quality)
{
    return std::clamp(static_cast<int>(quality), 0, 2);
}

} // namespace

float GraphicsSettings::BloomFactorFor(QualitySetting quality)
{
    return BloomFactors[TableIndex(quality)];
}

float GraphicsSettings::ParticleFactorFor(QualitySetting quality)
{
    return ParticleFactors[TableIndex(quality)];
}

void GraphicsSettings::SetEngineFlags(bool* fullscreenFlag, bool* vsyncFlag)
{
    engineFullscreen_ = fullscreenFlag;
    engineVsync_ = vsyncFlag;
}

void GraphicsSettings::SetBloomQuality(QualitySetting quality)
{
    bloomQuality_ = quality;
    BloomQualityFactor = BloomFactorFor(quality);
}

void GraphicsSettings::SetParticleQuality(QualitySetting quality)
{
    particleQuality_ = quality;
    ParticleQualityFactor = ParticleFactorFor(quality);
}

void GraphicsSettings::SetBloomEnabled(bool on)
{
    BloomSwitch = on;
    bloomEnabled_ = on;
}

void GraphicsSettings::SetFullscreen(bool on)
{
    fullscreen_ = on;
    if (engineFullscreen_ != nullptr)
        *engineFullscreen_ = on;
    if (window_ != nullptr)
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GraphicsSettings::GetSettingValue(const std::string& name) const
{
    if (name == "BloomEnabled")
        return bloomEnabled_;
    if (name == "Vsync")
        return vsyncEnabled_;
    if (name == "Fullscreen")
        return fullscreen_;
    return false;
}

void GraphicsSettings::SetSettingValue(const std::string& name, bool value)
{
    if (name == "BloomEnabled") {
        SetBloomEnabled(value);
    } else if (name == "Vsync") {
        if (engineVsync_ != nullptr)
            *engineVsync_ = value;
        SDL_GL_SetSwapInterval(value ? 1 : 0);
        vsyncEnabled_ = value;
    } else if (name == "Fullscreen") {
        SetFullscreen(value);
    }
}

} // namespace KestrinEngine
