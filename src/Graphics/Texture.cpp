// Texture decoding, deferred upload and the stand-in textures.
#include "Graphics/Texture.h"

#include "Core/Messages.h"
#include "Graphics/GLError.h"
#include "Graphics/PngChunkCheck.h"
#include "Platform/OS/ResourcePath.h"
#include "Platform/OS/WholeFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <vector>

namespace KestrinEngine {

namespace {

// Written once by the engine before the loader workers start; read on the main thread.
Texture* gErrorTexture = nullptr;
Texture* gLoadingTexture = nullptr;

// The textures scripts built; they live until the process ends.
std::mutex gBuiltTexturesLock;
// Callers hold gBuiltTexturesLock. Growth moves only the unique_ptrs, not the textures, so
// pointers already given to scripts stay valid.
std::vector<std::unique_ptr<Texture>>& BuiltTextures()
{
    static std::vector<std::unique_ptr<Texture>> textures;
    return textures;
}

// A file that fails is reported once, however many textures or reloads read it.
void ReportFailure(const std::string& path, const std::string& reason)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    {
        std::lock_guard<std::mutex> guard(lock);
        // The path alone is the key: a second failure of the same file stays silent even if its
        // reason differs. The guard's scope ends before LogMessage, so no thread waits on this
        // lock while another logs.
        if (!reported.insert(path).second)
            return;
    }
    LogMessage("Texture " + path + " failed to load: " + reason, Error);
}

} // namespace

Texture::Texture(const char* name, int priority) : Resource(name, priority)
{
}

Texture::~Texture()
{
    FreePixels();
}

// Drops the pixels and the upload request together, so needsUpload_ is not left set without pixels
// to send. A second call does nothing more.
void Texture::FreePixels()
{
    if (pixels_ != nullptr)
        stbi_image_free(pixels_);
    pixels_ = nullptr;
    needsUpload_ = false;
}

void Texture::Load()
{
    LoadFile(GetName().c_str());
}

// `reason` holds the first failure, and each later check runs only while it is empty, so the
// decoder sees only bytes that passed them all. Whether the load succeeded is then decided by
// pixels_ alone.
void Texture::LoadFile(const char* name)
{
    path_ = GetDirectory() + (name != nullptr ? name : "");
    // Pixels of an earlier load that no Bind uploaded would leak when pixels_ is overwritten, and
    // a stale pointer would make a failed load look like a success.
    FreePixels();
    std::string shownPath = path_;
    // ReportFailure compares this text, so both slash styles must give one key: the name ui\a.png
    // becomes Resources/Textures/ui/a.png. Once the name resolves, the resolved path takes its
    // place.
    std::replace(shownPath.begin(), shownPath.end(), '\\', '/');
    std::string reason;
    try {
        const auto resolved = Platform::ResolveResourcePath(GetDirectory(), name != nullptr ? name : "");
        const Platform::WholeFile file = resolved ? Platform::ReadWholeFile(*resolved) : Platform::WholeFile{};
        if (!resolved) {
            reason = "the name is not that of a file below " + GetDirectory();
        } else if (!file) {
            shownPath = resolved->generic_string();
            reason = file.error;
        } else {
            shownPath = resolved->generic_string();
            const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(file.text.data()),
                                                       file.text.size());
            // A damaged PNG is refused before the decoder, which checks no checksums, can take it for a picture.
            reason = Graphics::FindPngDamage(bytes.data(), bytes.size());
            if (reason.empty() && bytes.empty())
                reason = "the file is empty";
            // The decoder takes its length as an int, so a larger size would not survive the cast
            // below.
            if (reason.empty() && bytes.size() > static_cast<std::size_t>(INT_MAX))
                reason = "the file is too large";
            int width = 0, height = 0, channels = 0;
            // The final 4 forces four bytes per pixel, while `channels` receives the file's own
            // count: an RGB file leaves channels_ at 3 although pixels_ holds RGBA.
            if (reason.empty())
                pixels_ = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                                &channels, 4);
            if (pixels_ != nullptr) {
                width_ = width;
                height_ = height;
                channels_ = channels;
            } else if (reason.empty()) {
                const char* decoder = stbi_failure_reason();
                reason = decoder != nullptr ? decoder : "it could not be decoded";
            }
        }
    } catch (const std::exception& error) {
        // Clearing pixels_ sends control to the failure branch below, whatever had been decoded
        // before the throw.
        FreePixels();
        reason = error.what();
    } catch (...) {
        FreePixels();
        reason = "an unexpected error";
    }
    if (pixels_ != nullptr) {
        // Set, like the pixels and the size, before SetLoaded: Bind looks at them only on a
        // texture whose IsLoaded is true.
        needsUpload_ = true;
        failed_.store(false, std::memory_order_release);
        SetLoaded();
    } else {
        // Size and textureId_ are left alone, so a failed reload does not disturb an earlier
        // upload.
        failed_.store(true, std::memory_order_release);
        ReportFailure(shownPath, reason);
    }
}

Texture* Texture::Resolve()
{
    // Each step moves to a stand-in; three steps reach every texture that can be reached. A stand-in that
    // never loaded would otherwise send the chain round for ever.
    Texture* current = this;
    // For example, a failed texture moves to the error texture; if that is still decoding, the
    // next step moves to the loading texture, and the loop ends there once it is loaded.
    for (int step = 0; step < 3 && current != nullptr && !current->IsLoaded(); ++step) {
        KESTRIN_CHECK_GL();
        current = current->HasFailed() ? gErrorTexture : gLoadingTexture;
    }
    // The loop can also stop at its step limit on a texture that is not loaded, so the state is
    // tested again.
    return current != nullptr && current->IsLoaded() ? current : nullptr;
}

GLuint Texture::Bind()
{
    Texture* texture = Resolve();
    if (texture != nullptr && texture->needsUpload_) {
        KESTRIN_CHECK_GL();
        texture->Upload();
        KESTRIN_CHECK_GL();
    }
    const GLuint name = texture != nullptr ? texture->textureId_ : 0;
    glActiveTexture(GL_TEXTURE0);
    // Must follow Upload, which leaves GL_TEXTURE_2D unbound.
    glBindTexture(GL_TEXTURE_2D, name);
    KESTRIN_CHECK_GL();
    return name;
}

void Texture::Upload()
{
    if (pixels_ == nullptr)
        return;
    // A texture loaded again (a script's reload) gets a new GL texture; the old one goes.
    if (textureId_ != 0) {
        // A GL name returned by an earlier Bind is dead from here on, so callers must not keep one
        // across a reload.
        glDeleteTextures(1, &textureId_);
        KESTRIN_CHECK_GL();
    }
    glGenTextures(1, &textureId_);
    KESTRIN_CHECK_GL();
    glBindTexture(GL_TEXTURE_2D, textureId_);
    KESTRIN_CHECK_GL();
    // GLEW leaves this pointer null when the driver lacks the function. Both branches only
    // allocate one RGBA8 level; the pixels follow in glTexSubImage2D.
    if (glTexStorage2D != nullptr)
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    KESTRIN_CHECK_GL();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_);
    KESTRIN_CHECK_GL();
    glBindTexture(GL_TEXTURE_2D, 0);
    KESTRIN_CHECK_GL();
    // Also clears needsUpload_, so the next Bind does not upload again.
    FreePixels();
}

Texture* Texture::BuildTexture(const std::string& name)
{
    auto texture = std::make_unique<Texture>(name.c_str(), 0);
    // Decoding runs before the lock is taken, so it holds up no other caller. The result is not
    // checked: a texture whose file failed is still kept and returned, and binds as the error
    // texture.
    texture->Load();
    std::lock_guard<std::mutex> guard(gBuiltTexturesLock);
    BuiltTextures().push_back(std::move(texture));
    return BuiltTextures().back().get();
}

void Texture::SetFallbacks(Texture* errorTexture, Texture* loadingTexture)
{
    gErrorTexture = errorTexture;
    gLoadingTexture = loadingTexture;
}

Texture* Texture::GetErrorTexture()
{
    return gErrorTexture;
}

Texture* Texture::GetLoadingTexture()
{
    return gLoadingTexture;
}

} // namespace KestrinEngine
