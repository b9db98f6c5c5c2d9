// ParticleBuffers: the shared instance buffers, remembered with the GL context they belong to.
#include "Graphics/ParticleBuffers.h"

#include "Graphics/GLError.h"

#include <SDL.h>

namespace KestrinEngine {

namespace {

ParticleBuffers buffers;
// Names are only good in the context that made them: a later engine (or test context) gets its own.
SDL_GLContext buffersContext = nullptr;

} // namespace

void CreateParticleBuffers()
{
    GLuint names[2] = {0, 0};
    glGenBuffers(2, names);
    buffers.matrices = names[0];
    buffers.life = names[1];
    buffersContext = SDL_GL_GetCurrentContext();
    KESTRIN_CHECK_GL();
}

const ParticleBuffers& GetParticleBuffers()
{
    if (buffers.matrices == 0 || buffersContext != SDL_GL_GetCurrentContext())
        CreateParticleBuffers();
    return buffers;
}

} // namespace KestrinEngine
