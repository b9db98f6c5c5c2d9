// Reporting OpenGL errors on standard output.
#include "Graphics/GLError.h"

#include "Core/Messages.h"

#include <GL/glew.h>

#include <string>

namespace KestrinEngine {

// Turns pending OpenGL error codes into text and logs them with the caller's position.
// CheckGLError polls the context and passes each code to GLErrorName, which answers with string
// literals, so the caller frees nothing.
const char* GLErrorName(unsigned error)
{
    switch (error) {
    case GL_INVALID_ENUM: return "INVALID_ENUM";
    case GL_INVALID_VALUE: return "INVALID_VALUE";
    case GL_INVALID_OPERATION: return "INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "INVALID_FRAMEBUFFER_OPERATION";
    default: return "UNKNOWN ERROR";
    }
}

void CheckGLError(const char* file, int line)
{
    // glGetError clears the flag it returns, so it must be called again until it answers
    // GL_NO_ERROR.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        LogMessage(std::string(GLErrorName(error)) + " | " + file + " (" + std::to_string(line) + ")\n",
                   StandardOutput);
    }
}

} // namespace KestrinEngine
