// The texture resource: an image file below Resources/Textures/ decoded (stb_image, always RGBA) on a worker
// of the resource manager and uploaded to OpenGL the first time a drawable binds it on the main thread. Until
// then, and for ever when the file cannot be read, Bind binds the loading texture or the error texture instead,
// so drawables never wait for an image. Scripts build textures of their own through BuildTexture.
#pragma once

#include "Core/Resource.h"
#include "Core/SharedResource.h"

#include <GL/glew.h>

#include <atomic>
#include <string>

struct lua_State;

namespace KestrinEngine {

class Texture : public Resource {
public:
    Texture(const char* name, int priority);
    // Frees pixels that were decoded but never uploaded; the GL texture stays (the context ends with the process).
    ~Texture() override;

    void Load() override;
    std::string GetDirectory() const override { return "Resources/Textures/"; }
    bool LoadsAsync() const override { return true; }

    // Decodes the file `name` below the texture folder, on the calling thread. On success the pixels wait for
    // the next Bind; on failure the texture is marked failed and keeps whatever it showed before.
    void LoadFile(const char* name);
    // Binds the texture (or its stand-in) on texture unit 0, uploading decoded pixels first, and returns the GL
    // name it bound (0 when no loaded texture can be reached). Main thread only.
    GLuint Bind();
    // Moves the decoded pixels into a new GL texture (replacing an older one) and frees them.
    void Upload();

    // Makes a texture outside the resource manager and loads it at once; it lives until the process ends.
    static Texture* BuildTexture(const std::string& name);
    // Registers the Lua class Texture (BuildTexture and Load; wrap_Texture.cpp).
    static void BindLua(lua_State* L);

    // The engine publishes its two stand-ins once both are loaded: the error texture for a texture that
    // failed, the loading texture for one still decoding.
    static void SetFallbacks(Texture* errorTexture, Texture* loadingTexture);
    static Texture* GetErrorTexture();
    static Texture* GetLoadingTexture();

    // The full path last read ("Resources/Textures/<name>").
    const std::string& GetFilePath() const { return path_; }
    GLuint GetTextureId() const { return textureId_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetChannels() const { return channels_; }
    bool HasFailed() const { return failed_.load(std::memory_order_acquire); }
    bool NeedsUpload() const { return needsUpload_; }
    const unsigned char* GetPixels() const { return pixels_; }

private:
    void FreePixels();
    // The loaded texture that binding this one ends at, or null when no loaded texture can be reached.
    Texture* Resolve();

    std::string path_;
    GLuint textureId_ = 0;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
    bool needsUpload_ = false;
    unsigned char* pixels_ = nullptr;
    std::atomic<bool> failed_{false};
};

// The resource manager's GetTexture gives a Texture.
template <>
struct SharedResourceType<SharedResource::Texture> {
    using type = Texture;
};

} // namespace KestrinEngine
