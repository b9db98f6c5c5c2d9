// Graphics quality and screen settings.
#include "Graphics/GraphicsSettings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace KestrinEngine {

// Stores the quality values and carries out changes to them, to the window and to the swap
// interval. A quality is turned into a factor through a table when set and found again as the
// nearest table entry when read, so no separate level has to be kept in step with the atomics.
// Full screen and vertical sync go through flag accessors that pick the engine's bool or the
// object's own.
std::atomic<float> BloomQualityFactor{1.0f};
std::atomic<float> ParticleQualityFactor{1.0f};
std::atomic<bool> BloomSwitch{true};

namespace {

constexpr float BloomFactors[] = {0.5f, 0.75f, 1.0f};
constexpr float ParticleFactors[] = {0.5f, 0.75f, 1.0f};

int TableIndex(QualitySetting quality)
{
    // A value cast from 7 gives index 2 and one from -1 gives 0, so the factor tables are not read
    // outside their three entries.
    return std::clamp(static_cast<int>(quality), 0, 2);
}

// The quality whose factor is nearest to the one in force (the factors of a table all differ).
QualitySetting QualityOf(float factor, const float (&table)[3])
{
    // The strict comparison keeps the lower quality on a tie: 0.625 lies 0.125 from both 0.5 and
    // 0.75 and reads as index 0.
    int nearest = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(table[i] - factor) < std::abs(table[nearest] - factor))
            nearest = i;
    return static_cast<QualitySetting>(nearest);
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
    BloomQualityFactor = BloomFactorFor(quality);
}

QualitySetting GraphicsSettings::GetBloomQuality() const
{
    return QualityOf(BloomQualityFactor.load(), BloomFactors);
}

void GraphicsSettings::SetParticleQuality(QualitySetting quality)
{
    ParticleQualityFactor = ParticleFactorFor(quality);
}

QualitySetting GraphicsSettings::GetParticleQuality() const
{
    return QualityOf(ParticleQualityFactor.load(), ParticleFactors);
}

void GraphicsSettings::SetBloomEnabled(bool on)
{
    BloomSwitch = on;
}

bool GraphicsSettings::GetBloomEnabled() const
{
    return BloomSwitch.load();
}

void GraphicsSettings::SetFullscreen(bool on)
{
    // Stored before the window check, so the choice is kept and can be read back even when no
    // window is wired.
    FullscreenFlag() = on;
    if (window_ == nullptr)
        return;
    const bool wasFullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The size is read only on the way into full screen. Reading it on a repeated call would
    // replace the windowed size with the desktop's.
    if (on && !wasFullscreen)
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager to restore it, the window would keep the desktop's size as its own.
    if (!on && wasFullscreen && windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    if (windowSizeChanged_)
        windowSizeChanged_();
}

bool GraphicsSettings::GetFullscreen() const
{
    return FullscreenFlag();
}

bool GraphicsSettings::GetSettingValue(const std::string& name) const
{
    if (name == "BloomEnabled")
        return GetBloomEnabled();
    if (name == "Vsync")
        return VsyncFlag();
    if (name == "Fullscreen")
        return GetFullscreen();
    return false;
}

void GraphicsSettings::SetSettingValue(const std::string& name, bool value)
{
    if (name == "BloomEnabled") {
        SetBloomEnabled(value);
    } else if (name == "Vsync") {
        VsyncFlag() = value;
        // The swap interval belongs to the current GL context, so one must be current here; 1
        // waits for the vertical retrace and 0 does not.
        SDL_GL_SetSwapInterval(value ? 1 : 0);
    } else if (name == "Fullscreen") {
        SetFullscreen(value);
    }
}

} // namespace KestrinEngine
