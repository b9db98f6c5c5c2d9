// Compiling and linking shader programs from their description files.
#include "Graphics/Shader.h"

#include "Core/Messages.h"
#include "Graphics/GLError.h"

#include <glm/gtc/type_ptr.hpp>

namespace KestrinEngine::Graphics {

namespace {

// Size of the buffers for compile and link logs, with the terminating zero included; OpenGL cuts a
// longer log to fit.
constexpr GLsizei InfoLogSize = 512;

// Reads a stage file; prints `failureLine` when it cannot be read. A missing file gives empty source.
std::string ReadStage(const std::string& path, const std::string& failureLine)
{
    std::string source;
    // The source is empty after a failure, because ReadShaderTextFile clears it before trying.
    // Load goes on with that empty text, so the line printed here is what tells a missing file
    // from bad source.
    if (!ReadShaderTextFile(path, source))
        LogMessage(failureLine + "\n", StandardOutput);
    return source;
}

} // namespace

Shader::Shader(const char* name, int priority) : Resource(name, priority)
{
}

void Shader::ParseShaderFile()
{
    description_.ReadFile(GetName());
}

// The shader object is returned even when compiling failed, so Load attaches and deletes it the
// same way in both cases, and the failure can show again in the link log. The caller owns the
// object and has to delete it.
GLuint Shader::CompileStage(GLenum type, const std::string& source, const std::string& path, const char* heading)
{
    const GLuint shader = glCreateShader(type);
    // The pointer refers to the string's own buffer, which only has to last until glShaderSource
    // returns, since OpenGL copies the text. The null length array means the text is read up to
    // its terminating zero.
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint success = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &success);
    if (success != GL_TRUE) {
        char log[InfoLogSize] = {};
        glGetShaderInfoLog(shader, InfoLogSize, nullptr, log);
        LogMessage(heading + std::string("On file: ") + path + "\n" + log + "\n", StandardOutput);
    }
    KESTRIN_CHECK_GL();
    return shader;
}

// Runs in a fixed order: the description gives the paths, the paths give the sources, and each
// source becomes a stage object that is attached before the link. No step stops the load, so one
// pass prints the problems of every stage. It needs the GL context current on the calling thread.
void Shader::Load()
{
    ParseShaderFile();
    const std::string vertexSource = ReadStage(
        description_.vertexPath, "vert shader failed to open (location given: " + description_.vertexPath + ")");
    const std::string fragmentSource = ReadStage(
        description_.fragmentPath, "frag shader failed to open (location given: " + description_.fragmentPath + ")");
    // The geometry stage is optional, and an empty path means the description names none. The same
    // flag guards its compile, attach and delete, so the 0 that stands for no stage is never
    // passed to OpenGL.
    const bool hasGeometry = !description_.geometryPath.empty();
    const std::string geometrySource =
        hasGeometry ? ReadStage(description_.geometryPath, "geom shader failed to open") : "";

    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, description_.vertexPath,
                                       "ERROR::SHADER::VERTEX::COMPILATION_FAILED\n");
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, description_.fragmentPath,
                                         "ERROR::SHADER::FRAGMENT::COMPILATION_FAILED\n");
    const GLuint geometry = hasGeometry ? CompileStage(GL_GEOMETRY_SHADER, geometrySource, description_.geometryPath,
                                                       "ERROR::SHADER::GEOMETRY::COMPILATION_FAILED\n")
                                        : 0;

    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    if (hasGeometry)
        glAttachShader(program_, geometry);
    glLinkProgram(program_);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    linked_ = linked == GL_TRUE;
    if (!linked_) {
        char log[InfoLogSize] = {};
        glGetProgramInfoLog(program_, InfoLogSize, nullptr, log);
        LogMessage("ERROR::SHADER::LINKING_FAILED\nOn shader: " + GetName() + "\n" + log + "\n", StandardOutput);
    }
    KESTRIN_CHECK_GL();

    // The link is done, so the stage objects are no longer needed. They are still attached, so
    // OpenGL only marks them now and frees them once the program lets go of them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (hasGeometry)
        glDeleteShader(geometry);
    KESTRIN_CHECK_GL();

    SetLoaded();
}

bool Shader::IsOutOfDate()
{
    // The description is read again first, so a stage file it has newly come to name is among
    // those tested. This changes the stored paths, but the linked program stays as it is until the
    // next Load.
    ParseShaderFile();
    const std::string files[] = {ShaderDescription::DescriptionPath(GetName()), description_.vertexPath,
                                 description_.fragmentPath, description_.geometryPath};
    for (const std::string& file : files) {
        // An empty path stands for a stage that is not named, such as a missing geometry stage,
        // and is passed over.
        if (!file.empty() && FileChangedSinceLoad(file))
            return true;
    }
    return false;
}

void Shader::Use() const
{
    if (!IsLoaded())
        return;
    glUseProgram(program_);
    KESTRIN_CHECK_GL();
}

GLint Shader::GetUniformLocation(const char* name) const
{
    // The lookup uses this shader's program, while the glUniform calls in the setters write to
    // whichever program is current. Use therefore has to come before a setter, or the value lands
    // at that location in another program. OpenGL silently ignores a location of -1, so setting a
    // uniform the program lacks has no effect.
    return glGetUniformLocation(program_, name);
}

void Shader::SetUniform4f(const char* name, const glm::vec4& value) const
{
    glUniform4f(GetUniformLocation(name), value.x, value.y, value.z, value.w);
}

void Shader::SetUniform(const char* name, int value) const
{
    glUniform1i(GetUniformLocation(name), value);
}

void Shader::SetUniform(const char* name, float value) const
{
    glUniform1f(GetUniformLocation(name), value);
}

void Shader::SetUniform(const char* name, const glm::vec2& value) const
{
    glUniform2f(GetUniformLocation(name), value.x, value.y);
}

void Shader::SetUniform(const char* name, const glm::vec3& value) const
{
    glUniform3f(GetUniformLocation(name), value.x, value.y, value.z);
}

void Shader::SetUniform(const char* name, const glm::vec4& value) const
{
    SetUniform4f(name, value);
}

// The matrix goes over untransposed because glm stores it column by column, as OpenGL expects.
void Shader::SetUniform(const char* name, const glm::mat4& value) const
{
    glUniformMatrix4fv(GetUniformLocation(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace KestrinEngine::Graphics
