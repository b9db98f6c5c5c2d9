// The description file of a shader, Resources/Shaders/<name>.shader: whitespace-separated pairs of a stage
// word ("vertex", "fragment", "geometry") and a file word, naming the stage files
// Resources/Shaders/<stage>/<file>.<first four letters of the stage>. Line breaks carry no meaning.
#pragma once

#include <string>
#include <string_view>

namespace KestrinEngine::Graphics {

struct ShaderDescription {
    std::string vertexPath;
    std::string fragmentPath;
    std::string geometryPath; // empty: no geometry stage

    // Reads the pairs of `text` into the paths. A later pair for a stage replaces an earlier one, a pair with
    // another stage word is ignored, and a lone word at the end is dropped. The last pair counts even when no
    // line break follows it.
    void Parse(std::string_view text);

    // Parses the description file of the shader `name`; false (paths unchanged) when it cannot be opened or
    // the name would leave the shader folder.
    bool ReadFile(const std::string& name);

    // The path of a description file: "Resources/Shaders/<name>.shader".
    static std::string DescriptionPath(const std::string& name);
    // The path a pair names: "Resources/Shaders/<stage>/<file>.<stage's first four letters>", '\' read as '/'.
    static std::string StagePath(const std::string& stage, const std::string& file);
};

// Reads a whole stage or description file into `text`. Refuses (false, `text` empty) a path that is absolute
// or climbs with "..", so content cannot name files outside the resource folders, and a file that cannot be
// read, which an error names with the system's reason unless the file is missing.
bool ReadShaderTextFile(const std::string& path, std::string& text);

} // namespace KestrinEngine::Graphics
