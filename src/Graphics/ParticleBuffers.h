// ParticleBuffers: the two GL array buffers that every particle system refills for its instanced draw, one
// with the live particles' matrices and one with their remaining lives. The engine creates them once its
// OpenGL context exists and releases them before the context goes; a particle system only asks for the names.
// Main thread only, like every GL call.
#pragma once

#include <GL/glew.h>

namespace KestrinEngine {

class ParticleBuffers {
public:
    // Generates both buffer names in the current context (a second call keeps the first ones).
    static void Create();
    // Deletes both buffers; the names read 0 afterwards.
    static void Release();

    // The instance matrices (64 bytes a particle); 0 before Create.
    static GLuint MatrixBuffer() { return buffers_[0]; }
    // The instance lives (4 bytes a particle); 0 before Create.
    static GLuint LifeBuffer() { return buffers_[1]; }

private:
    static inline GLuint buffers_[2] = {0, 0};
};

} // namespace KestrinEngine
