// Resolving content names below their resource folder.
#include "Platform/OS/ResourcePath.h"

#include <algorithm>
#include <string>

namespace KestrinEngine::Platform {

namespace {

// Checks names textually before they are used as paths, without looking at the disk.
// ResolveResourcePath accepts folders inside the name, while IsSafeFileName allows a single
// component only; both refuse control characters through this helper.
bool HasControlCharacter(std::string_view name)
{
    return std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass as smaller
        // than 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

} // namespace

std::optional<std::filesystem::path> ResolveResourcePath(const std::filesystem::path& folder, std::string_view name)
{
    if (name.empty() || HasControlCharacter(name))
        return std::nullopt;
    std::string normalised(name);
    // This comes before the component check: on Linux "..\x" is one component, and only as "../x"
    // does its ".." show.
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    const std::filesystem::path relative(normalised);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    for (const auto& component : relative)
        if (component == "..")
            return std::nullopt;
    // Tidies the text only: "a/./b//c" becomes "a/b/c".
    return folder / relative.lexically_normal();
}

bool IsSafeFileName(std::string_view name)
{
    // Longer names cannot be made on the systems we run on (NAME_MAX).
    constexpr std::size_t LongestFileName = 255;
    if (name.empty() || name.size() > LongestFileName || name == "." || name == ".." || HasControlCharacter(name))
        return false;
    return name.find_first_of("/\\") == std::string_view::npos;
}

} // namespace KestrinEngine::Platform
