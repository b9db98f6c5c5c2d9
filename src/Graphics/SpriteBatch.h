// SpriteBatch: draws runs of sprites with one instanced draw each. While a space's Draw send runs (the draw
// listener opens and closes the gathering), a sprite whose shader has a batched stage adds itself here instead
// of drawing; consecutive sprites that share the batched program, the texture, the sheet quad and every
// frame-wide uniform (camera matrix, player position, cell size, pause flag, and the time where the program
// reads it) form one run. A sprite that differs, any other drawable, or the end of the send draws the run
// first, so the depth order of the send is the order on screen. The per-sprite values (object matrix, cell
// offset, mirroring, tint) travel as instance attributes and are copied when added, so a sprite deleted or
// changed after adding itself still shows as it was. Main thread only, like every draw.
#pragma once

#include "Graphics/SpriteUniforms.h"

#include <GL/glew.h>

#include <cstdint>
#include <string>

namespace KestrinEngine {

struct Mesh;
namespace Graphics {
class Shader;
}

class SpriteBatch {
public:
    // The draw listener's hooks: Open before the first subscriber, Flush before one that draws on its own,
    // Close when the send ends. Sends may nest; the gathering lasts until the outermost closes.
    static void Open();
    static void Flush();
    static void Close();
    static bool IsGathering();

    // The name of the batched shader that draws like the named sprite shader; empty when it has none (a
    // sprite with such a shader draws on its own).
    static std::string BatchedShaderName(const std::string& shaderName);

    // Adds one sprite: `batched` is the loaded batched program, `texture` the GL name bound for it, `quad` its
    // sheet quad, `uniforms` its full uniform set. Draws the run so far first when this sprite cannot join it.
    static void Add(const Graphics::Shader& batched, GLuint texture, const Mesh* quad, const SpriteUniforms& uniforms);

    // Sprites waiting in the current run.
    static std::size_t PendingCount();
    // Instanced draws made since the process started (each run drawn is one).
    static std::uint64_t DrawCount();

    // Deletes the vertex array and the instance buffer of the current GL context (the engine's shutdown, a test
    // that ends its context); the next run makes new ones. Anything still pending is dropped.
    static void ReleaseBuffers();
};

} // namespace KestrinEngine
