// The two services the skeleton runtime needs from outside: a texture for each atlas page read, which the
// program hosting the runtime provides (it installs its loader, Graphics/SpineSkeleton.cpp, before it reads
// an atlas), and the whole text of a file, which the runtime reads itself.
#pragma once

#include <string>

namespace KestrinEngine::spine {

struct AtlasPage;

// Gives `page` its texture (its rendererObject); `path` is the atlas's folder joined with the page name.
using PageTextureLoader = void (*)(AtlasPage& page, const char* path);
void SetPageTextureLoader(PageTextureLoader loader);

// Runs the installed loader; without one the page keeps no texture.
void LoadAtlasPageTexture(AtlasPage& page, const char* path);

// The whole content of the file, or an empty string when it cannot be read (`error`, when given, then says
// why in the system's words) or is empty. Carriage returns that end a line are dropped, as the formats expect.
std::string ReadWholeFile(const std::string& path, std::string* error = nullptr);

} // namespace KestrinEngine::spine
