// Test support: files and folders of the bundled Resources/ copied into a test project's Resources/ folder,
// for a small project that lacks what the program or the editor needs. What the project has of its own is
// kept.
#pragma once

#include <filesystem>
#include <span>

namespace KestrinTest {

// Copies each item (a path below Resources/, a file or a folder) with the folders above it.
void CopyBundledResources(const std::filesystem::path& resources, std::span<const char* const> items);

} // namespace KestrinTest
