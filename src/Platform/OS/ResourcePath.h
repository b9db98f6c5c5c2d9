// Resolving names that come from content (levels, scripts, textures) into paths below their resource folder.
// Content may write folders with backslashes; a name that would leave its folder is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace KestrinEngine::Platform {

// The path of `name` below `folder`, with '\' read as '/'. Empty when the name is empty, absolute,
// contains a control character or a ".." component, or otherwise resolves outside `folder`.
std::optional<std::filesystem::path> ResolveResourcePath(const std::filesystem::path& folder, std::string_view name);

// True when `name` can be used as one file name inside a folder: not empty, at most 255 bytes, no path
// separator, not "." or "..", no control character.
bool IsSafeFileName(std::string_view name);

} // namespace KestrinEngine::Platform
