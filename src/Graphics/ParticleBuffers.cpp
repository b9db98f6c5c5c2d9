// ParticleBuffers: generation and release of the shared instance buffers.
#include "Graphics/ParticleBuffers.h"

#include "Graphics/GLError.h"

namespace KestrinEngine {

void ParticleBuffers::Create()
{
    if (buffers_[0] != 0)
        return;
    glGenBuffers(2, buffers_);
    CheckGLError("ParticleSystem", 388);
}

void ParticleBuffers::Release()
{
    if (buffers_[0] == 0)
        return;
    glDeleteBuffers(2, buffers_);
    buffers_[0] = 0;
    buffers_[1] = 0;
}

} // namespace KestrinEngine
