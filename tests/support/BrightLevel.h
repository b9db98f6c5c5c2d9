// Test support: the level "Bright" of whole-program picture tests, one white square 40 units wide in the middle
// of the level, inside the main camera's depth range (0.1 to 100.1).
#pragma once

namespace KestrinTest {

inline constexpr const char* BrightLevel = R"({
    "~~Space": "Bright",
    "Square1": {
        "~~Name": "Square",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 40.0, "y": 40.0 },
            "translation_": { "x": 0.0, "y": 0.0, "z": 10.0 }
        },
        "Sprite": {
            "framesY": 1.0, "framesX": 1.0, "mirrorX": false, "shaderFile_": "minimal",
            "textureFileName_": "DEMO_White.png",
            "color": { "x": 1.0, "y": 1.0, "z": 1.0, "w": 1.0 }
        }
    }
})";

} // namespace KestrinTest
