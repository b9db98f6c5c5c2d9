// The player-adjustable graphics options: bloom and particle quality, bloom on or off, vertical sync and full
// screen. The settings take effect through three process-wide values that the renderers read every frame,
// through the SDL window, and through the swap interval; nothing is saved to disk. Main thread only.
#pragma once

#include <atomic>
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

class GraphicsSettings {
public:
    // The factor a quality stands for: 0.5, 0.75, 1.0 (a value outside 0..2 counts as the nearest end).
    static float BloomFactorFor(QualitySetting quality);
    static float ParticleFactorFor(QualitySetting quality);

    // What the settings act on, wired by the engine once its window exists: the window that goes full
    // screen, and the engine's own full-screen and vertical-sync flags (each may be null).
    void SetWindow(SDL_Window* window) { window_ = window; }
    void SetEngineFlags(bool* fullscreenFlag, bool* vsyncFlag);

    void SetBloomQuality(QualitySetting quality);
    QualitySetting GetBloomQuality() const { return bloomQuality_; }
    void SetParticleQuality(QualitySetting quality);
    QualitySetting GetParticleQuality() const { return particleQuality_; }
    void SetBloomEnabled(bool on);
    bool GetBloomEnabled() const { return bloomEnabled_; }
    // Switches the window between full-screen desktop and a window of its current size.
    void SetFullscreen(bool on);
    bool GetFullscreen() const { return fullscreen_; }

    // The switches by their exact names "BloomEnabled", "Vsync" and "Fullscreen"; other names read false
    // and change nothing.
    bool GetSettingValue(const std::string& name) const;
    void SetSettingValue(const std::string& name, bool value);

private:
    QualitySetting bloomQuality_ = QualityLow;
    QualitySetting particleQuality_ = QualityLow;
    bool bloomEnabled_ = false;
    bool vsyncEnabled_ = false;
    bool fullscreen_ = false;
    SDL_Window* window_ = nullptr;
    bool* engineFullscreen_ = nullptr;
    bool* engineVsync_ = nullptr;
};

} // namespace KestrinEngine
