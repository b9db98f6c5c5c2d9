// The shader resource: a description file Resources/Shaders/<name>.shader (see ShaderDescription) becomes
// one linked OpenGL program. Fetched by name through the resource manager and loaded on the main thread,
// which owns the GL context. Drawables Use it and set their uniforms by name before each draw.
#pragma once

#include "Core/Resource.h"
#include "Core/SharedResource.h"
#include "Graphics/ShaderDescription.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <string>

namespace KestrinEngine::Graphics {

class Shader : public Resource {
public:
    Shader(const char* name, int priority);

    // Compiles and links the stages the description names; every failure is printed on standard output with
    // the stage's own log. The shader counts as loaded afterwards whether or not the program linked.
    void Load() override;
    std::string GetDirectory() const override { return "Resources/Shaders/"; }
    // True when the description file or one of its stage files was written after the load.
    bool IsOutOfDate() override;
    bool LoadsAsync() const override { return false; }

    // Reads the description file into the stage paths; a file that cannot be opened leaves them as they are.
    void ParseShaderFile();

    // Makes the program current; does nothing while the shader is not loaded.
    void Use() const;

    GLuint GetProgram() const { return program_; }
    // True when the last load linked the program (a shader can be loaded and still unusable).
    bool IsLinked() const { return linked_; }
    const ShaderDescription& GetDescription() const { return description_; }
    // The uniform's location, looked up by name on the program (-1 when it has none of that name).
    GLint GetUniformLocation(const char* name) const;

    // Setters on the current program by uniform name; matrices are set one at a time, not transposed.
    void SetUniform4f(const char* name, const glm::vec4& value) const;
    void SetUniform(const char* name, int value) const;
    void SetUniform(const char* name, float value) const;
    void SetUniform(const char* name, const glm::vec2& value) const;
    void SetUniform(const char* name, const glm::vec3& value) const;
    void SetUniform(const char* name, const glm::vec4& value) const;
    void SetUniform(const char* name, const glm::mat4& value) const;

private:
    // Compiles one stage; on failure prints `heading`, the path and the stage's log. Returns the shader object.
    static GLuint CompileStage(GLenum type, const std::string& source, const std::string& path, const char* heading);

    GLuint program_ = 0;
    bool linked_ = false;
    ShaderDescription description_;
};

} // namespace KestrinEngine::Graphics

// The resource manager's GetShader gives a Shader.
template <>
struct KestrinEngine::SharedResourceType<KestrinEngine::SharedResource::Shader> {
    using type = Graphics::Shader;
};
