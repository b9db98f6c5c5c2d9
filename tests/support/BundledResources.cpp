// BundledResources.
#include "support/BundledResources.h"

#include "support/ScopedWorkingDirectory.h"

namespace KestrinTest {

void CopyBundledResources(const std::filesystem::path& resources, std::span<const char* const> items)
{
    const std::filesystem::path bundled = ScopedWorkingDirectory::SourceRoot() / "Resources";
    // skip_existing keeps the project's own files, also inside a folder that exists on both sides.
    const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing;
    for (const char* item : items) {
        // copy does not create missing parents: "A/b.json" needs A first. An item missing from the
        // bundle throws.
        std::filesystem::create_directories((resources / item).parent_path());
        std::filesystem::copy(bundled / item, resources / item, options);
    }
}

} // namespace KestrinTest
