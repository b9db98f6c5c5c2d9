// SpriteUniforms: the standard uniform set of the sprite shaders ("minimal" and the shaders written like it),
// shared by Sprite, RepeatTexture, ShadowComponent and the mouse cursor. Apply sets all nine on the shader's
// program, which must be current; the locations are looked up once per linked program and then reused, so a
// frame of many sprites asks the driver for no names.
#pragma once

#include <GL/glew.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace KestrinEngine {

namespace Graphics {
class Shader;
}

struct SpriteUniforms {
    glm::mat4 objectToWorld{1.0f}; // "object_to_world_transform"
    glm::mat4 worldToScreen{1.0f}; // "world_to_screen_transform"
    glm::vec3 playerWorldPosition{0.0f}; // "player_world_position"
    glm::vec2 texOffset{0.0f}; // "texOffset"
    int mirrorX = 0; // "mirrorX"
    glm::vec2 frameSize{1.0f}; // "frameSize"
    glm::vec4 tint{1.0f}; // "tint"
    float time = 0.0f; // "time"
    int paused = 0; // "paused"

    // Sets every uniform the program has; names it lacks (the batched stage reads the per-sprite ones from
    // instance attributes) are skipped.
    void Apply(const Graphics::Shader& shader) const;
    // True when the shader's program reads "time" (the minimal stages do not).
    static bool ReadsTime(const Graphics::Shader& shader);
};

} // namespace KestrinEngine
