// The editor's cache of its interface pictures and of its font. SDL textures belong to the renderer that
// made them, so pictures are kept per (name, renderer) and the editor font "consola.ttf" per (point size,
// renderer); nothing is evicted before the cache goes. A picture is looked for below
// Resources/Textures/EditorUI/, then below Resources/Textures/; a picture found in neither is reported once
// and cached as null, and widgets draw nothing for it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

class EditorMessageLines;

class EditorResourceManager {
public:
    static constexpr const char* FontPath = "./Resources/Fonts/consola.ttf";

    explicit EditorResourceManager(const EditorMessageLines& messages);
    // Destroys every cached texture and closes every cached font.
    ~EditorResourceManager();
    EditorResourceManager(const EditorResourceManager&) = delete;
    EditorResourceManager& operator=(const EditorResourceManager&) = delete;

    // The editor picture of that name for that renderer; null when it could not be loaded.
    SDL_Texture* GetResource(const std::string& name, SDL_Renderer* renderer);
    // The editor font at that point size for that renderer; null when it could not be opened.
    TTF_Font* GetResource(int pointSize, SDL_Renderer* renderer);

    // The editor picture of that name for that renderer (GetResource).
    SDL_Texture* GetTexture(const std::string& name, SDL_Renderer* renderer) { return GetResource(name, renderer); }
    // The editor font at the size at which `text` fits a box of `width` by `height` (up to five halvings of
    // half the height; the last one when none fits). `advance` is read on entry and, with the font's height,
    // point size and secondary size, written back. Throws EditorException when the font cannot be opened.
    TTF_Font* CreateFontTexture(const std::string& text, int& fontHeight, int& advance, int& pointSize,
                                int& secondarySize, SDL_Renderer* renderer, float width, float height);

    // Four purple lines in the message window: pictures created and reused, fonts created and reused.
    void PrintStatistics();

    int TexturesCreated() const { return texturesCreated_; }
    int TexturesReused() const { return texturesReused_; }
    int FontsCreated() const { return fontsCreated_; }
    int FontsReused() const { return fontsReused_; }

private:
    struct TextureRecord {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        std::string name;
    };
    struct FontRecord {
        SDL_Renderer* renderer;
        TTF_Font* font;
        int pointSize;
        std::string path;
    };

    SDL_Texture* LoadTexture(const std::string& folder, const std::string& name, SDL_Renderer* renderer) const;

    std::vector<std::unique_ptr<TextureRecord>> textures_;
    std::vector<std::unique_ptr<FontRecord>> fonts_;
    int texturesCreated_ = 0;
    int texturesReused_ = 0;
    int fontsCreated_ = 0;
    int fontsReused_ = 0;
    const EditorMessageLines& messages_;
};

} // namespace KestrinEngine
