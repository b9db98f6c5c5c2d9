// Parsing shader description files.
#include "Graphics/ShaderDescription.h"

#include "Core/Messages.h"
#include "Platform/OS/ResourcePath.h"
#include "Platform/OS/WholeFile.h"

#include <algorithm>

namespace KestrinEngine::Graphics {

namespace {

constexpr const char* ShaderFolder = "Resources/Shaders/";

// Tests the six characters directly, so the result depends on no locale and a negative char needs
// no cast.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The next whitespace-separated word of `text` from `position`, or empty at the end.
std::string_view NextWord(std::string_view text, size_t& position)
{
    // The position is the caller's and moves past the word, so repeated calls walk the text. It
    // stops at the size at the latest, which keeps substr in range. The word is a view into the
    // text and lasts only as long as the text does.
    while (position < text.size() && IsSpace(text[position]))
        ++position;
    const size_t start = position;
    while (position < text.size() && !IsSpace(text[position]))
        ++position;
    return text.substr(start, position - start);
}

} // namespace

// Takes the words in pairs, a stage and its file. A last word without a partner is dropped, and a
// pair with an unknown stage is skipped. A stage named twice keeps the later file, and one not
// named keeps the path it had.
void ShaderDescription::Parse(std::string_view text)
{
    size_t position = 0;
    for (;;) {
        const std::string_view stage = NextWord(text, position);
        const std::string_view file = NextWord(text, position);
        if (file.empty())
            return;
        std::string* target = nullptr;
        if (stage == "vertex")
            target = &vertexPath;
        else if (stage == "fragment")
            target = &fragmentPath;
        else if (stage == "geometry")
            target = &geometryPath;
        if (target != nullptr)
            *target = StagePath(std::string(stage), std::string(file));
    }
}

bool ShaderDescription::ReadFile(const std::string& name)
{
    // A description that cannot be found ends here without a message and before any path is
    // changed.
    if (!Platform::ResolveResourcePath(ShaderFolder, name + ".shader"))
        return false;
    std::string text;
    if (!ReadShaderTextFile(DescriptionPath(name), text))
        return false;
    Parse(text);
    return true;
}

std::string ShaderDescription::DescriptionPath(const std::string& name)
{
    std::string path = ShaderFolder + name + ".shader";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string ShaderDescription::StagePath(const std::string& stage, const std::string& file)
{
    // The extension is the first four letters of the stage: "vertex" with "sprite" gives
    // Resources/Shaders/vertex/sprite.vert, and the others end in .frag and .geom.
    std::string path = ShaderFolder + stage + "/" + file + "." + stage.substr(0, 4);
    // Backslashes in the file's name become slashes, so a name written with either gives the same
    // path.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool ReadShaderTextFile(const std::string& path, std::string& text)
{
    // Cleared before the first possible return, so a caller never sees old text after a failure.
    text.clear();
    if (!Platform::ResolveResourcePath(".", path))
        return false;
    Platform::WholeFile file = Platform::ReadWholeFile(path);
    if (!file) {
        // A missing file is the caller's to report; one that is there but cannot be read is said here.
        if (!file.missing)
            LogMessage("Shader file " + path + " could not be read: " + file.error, Error);
        return false;
    }
    text = std::move(file.text);
    return true;
}

} // namespace KestrinEngine::Graphics
