// The two GL array buffers shared by every particle system: the per-particle matrices and the per-particle
// life fractions that each system's instanced draw refills with its live particles. The engine creates them
// once its GL context exists; a draw that finds none (or only names of an earlier context) creates them
// itself. They are never freed before the process ends. Main thread only, with the GL context current.
#pragma once

#include <GL/glew.h>

namespace KestrinEngine {

struct ParticleBuffers {
    GLuint matrices = 0;
    GLuint life = 0;
};

// Generates both buffer names for the current GL context (replacing any of an earlier context).
void CreateParticleBuffers();

// The buffers of the current GL context, created first when there are none yet.
const ParticleBuffers& GetParticleBuffers();

} // namespace KestrinEngine
