// The check that follows every group of OpenGL calls: drains glGetError and prints each pending error's
// name with the caller's source file and line on standard output. It never stops the program.
#pragma once

namespace KestrinEngine {

// The printed name of a glGetError code ("INVALID_ENUM", ..., "UNKNOWN ERROR").
const char* GLErrorName(unsigned error);

// Prints "<name> | <file> (<line>)" for every pending GL error, in the order GL reports them.
void CheckGLError(const char* file, int line);

// The file name at the end of a source path ("src/Graphics/Mesh.cpp" gives "Mesh.cpp").
constexpr const char* SourceFileName(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\')
            name = c + 1;
    return name;
}

} // namespace KestrinEngine

// The usual call: the error check with this source file's name and line.
#define KESTRIN_CHECK_GL() ::KestrinEngine::CheckGLError(::KestrinEngine::SourceFileName(__FILE__), __LINE__)
