// The check that follows every group of OpenGL calls: drains glGetError and prints each pending error's
// name with the caller's source file and line on standard output. It never stops the program.
#pragma once

namespace KestrinEngine {

// The printed name of a glGetError code ("INVALID_ENUM", ..., "UNKNOWN ERROR").
const char* GLErrorName(unsigned error);

// Prints "<name> | <file> (<line>)" for every pending GL error, in the order GL reports them.
void CheckGLError(const char* file, int line);

} // namespace KestrinEngine

// The usual call: the error check with this source file and line.
#define KESTRIN_CHECK_GL() ::KestrinEngine::CheckGLError(__FILE__, __LINE__)
