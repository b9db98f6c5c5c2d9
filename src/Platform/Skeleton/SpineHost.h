// The two services the skeleton runtime asks of the program that hosts it: a texture for each atlas page
// read, and the whole text of a file. The engine defines both (Graphics/SpineSkeleton.cpp).
#pragma once

#include <string>

namespace KestrinEngine::spine {

struct AtlasPage;

// Gives `page` its texture (its rendererObject); `path` is the atlas's folder joined with the page name.
void LoadAtlasPageTexture(AtlasPage& page, const char* path);

// The whole content of the file, or an empty string when it cannot be opened or is empty.
std::string ReadWholeFile(const std::string& path);

} // namespace KestrinEngine::spine
