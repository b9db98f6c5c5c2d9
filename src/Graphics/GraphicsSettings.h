// The player-adjustable graphics options: bloom and particle quality, bloom on or off, vertical sync and full
// screen. The settings take effect through three process-wide values that the renderers read every frame,
// through the SDL window, and through the swap interval; nothing is saved to disk. Main thread only.
#pragma once

#include <atomic>
#include <functional>
#include <string>

struct SDL_Window;

namespace KestrinEngine {

enum QualitySetting : int {
    QualityLow = 0,
    QualityMedium = 1,
    QualityHigh = 2,
};

// Read by the cameras' bloom (pass count = factor x 10) and the particle systems' update jobs on worker
// threads; written only by GraphicsSettings. They start at full quality with bloom on.
extern std::atomic<float> BloomQualityFactor;
extern std::atomic<float> ParticleQualityFactor;
extern std::atomic<bool> BloomSwitch;

// Each setting has one value, which the renderers read and the settings screen shows: the bloom and particle
// qualities and the bloom switch are the process-wide values above, the vertical-sync and full-screen switches
// the engine's own flags once it has wired them (before that, the settings' own). So the settings start as
// the picture is drawn: full quality, bloom on.
class GraphicsSettings {
public:
    // The factor a quality stands for: 0.5, 0.75, 1.0 (a value outside 0..2 counts as the nearest end).
    static float BloomFactorFor(QualitySetting quality);
    static float ParticleFactorFor(QualitySetting quality);

    // What the settings act on, wired by the engine once its window exists: the window that goes full
    // screen, and the engine's own full-screen and vertical-sync flags (each may be null).
    void SetWindow(SDL_Window* window) { window_ = window; }
    void SetEngineFlags(bool* fullscreenFlag, bool* vsyncFlag);
    // Called after each switch between full screen and a window, once the window has its new size, so that
    // the engine reads that size.
    void SetWindowSizeChanged(std::function<void()> changed) { windowSizeChanged_ = std::move(changed); }

    void SetBloomQuality(QualitySetting quality);
    QualitySetting GetBloomQuality() const;
    void SetParticleQuality(QualitySetting quality);
    QualitySetting GetParticleQuality() const;
    void SetBloomEnabled(bool on);
    bool GetBloomEnabled() const;
    // Switches the window between full-screen desktop and a window of the size it had before it went full
    // screen.
    void SetFullscreen(bool on);
    bool GetFullscreen() const;

    // The switches by their exact names "BloomEnabled", "Vsync" and "Fullscreen"; other names read false
    // and change nothing.
    bool GetSettingValue(const std::string& name) const;
    void SetSettingValue(const std::string& name, bool value);

private:
    bool& FullscreenFlag() { return engineFullscreen_ ? *engineFullscreen_ : fullscreen_; }
    bool FullscreenFlag() const { return engineFullscreen_ ? *engineFullscreen_ : fullscreen_; }
    bool& VsyncFlag() { return engineVsync_ ? *engineVsync_ : vsync_; }
    bool VsyncFlag() const { return engineVsync_ ? *engineVsync_ : vsync_; }

    bool vsync_ = true;
    bool fullscreen_ = false;
    SDL_Window* window_ = nullptr;
    bool* engineFullscreen_ = nullptr;
    bool* engineVsync_ = nullptr;
    std::function<void()> windowSizeChanged_;
    // The window's size before it went full screen, which it gets back when it leaves.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

} // namespace KestrinEngine
