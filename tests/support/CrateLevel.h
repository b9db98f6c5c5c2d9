// Test support: the level "Green Hill Zone" of whole-program editor runs that pick, move and copy one object on
// the game view: a crate 60 units wide at the middle of the level, where the editor's camera looks, so the game
// view's middle pixel (640, 360) lies on it.
#pragma once

namespace KestrinTest {

inline constexpr const char* CrateLevel = R"({
    "~~Space": "Green Hill Zone",
    "Crate1": {
        "~~Name": "Crate",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 60.0, "y": 60.0 },
            "translation_": { "x": 0.0, "y": 0.0, "z": 5.0 }
        }
    }
})";

} // namespace KestrinTest
