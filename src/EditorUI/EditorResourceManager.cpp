// The editor's picture and font cache.
#include "EditorUI/EditorResourceManager.h"

#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorException.h"
#include "Platform/OS/ResourcePath.h"

#include <SDL_image.h>

namespace KestrinEngine {

namespace {

// Loads pictures and fonts once and hands out the same pointers again. Pictures are kept by name
// and renderer, fonts by point size and renderer; a miss loads, stores a record and counts as
// created. Failed loads are stored as null too, so a missing picture is reported once per renderer
// and later requests get null without a new try. The cache owns what it returns and frees it in
// its destructor, so callers must not destroy it.
constexpr const char* EditorPictures = "./Resources/Textures/EditorUI/";
constexpr const char* Pictures = "./Resources/Textures/";

} // namespace

EditorResourceManager::EditorResourceManager(EditorEngine* editor) : editor_(editor)
{
}

EditorResourceManager::~EditorResourceManager()
{
    // Records of failed loads hold null and are skipped. The cache must go before its renderers
    // and before TTF_Quit: SDL frees a renderer's textures along with it, and fonts cannot be
    // closed once the library has shut down.
    for (const auto& record : textures_)
        if (record->texture != nullptr)
            SDL_DestroyTexture(record->texture);
    for (const auto& record : fonts_)
        if (record->font != nullptr)
            TTF_CloseFont(record->font);
}

SDL_Texture* EditorResourceManager::LoadTexture(const std::string& folder, const std::string& name,
                                                SDL_Renderer* renderer) const
{
    const auto path = Platform::ResolveResourcePath(folder, name);
    if (!path)
        return nullptr;
    SDL_Surface* surface = IMG_Load(path->c_str());
    if (surface == nullptr)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not a texture was
    // made.
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* EditorResourceManager::GetResource(const std::string& name, SDL_Renderer* renderer)
{
    for (const auto& record : textures_) {
        if (record->renderer == renderer && record->name == name) {
            ++texturesReused_;
            return record->texture;
        }
    }
    ++texturesCreated_;
    // The editor's own folder comes first, so a picture there hides one of the same name in the
    // general folder.
    SDL_Texture* texture = LoadTexture(EditorPictures, name, renderer);
    if (texture == nullptr)
        texture = LoadTexture(Pictures, name, renderer);
    // Cached before it is reported: the message window's lines ask for their own picture.
    textures_.push_back(std::make_unique<TextureRecord>(TextureRecord{renderer, texture, name}));
    if (texture == nullptr) {
        editor_->PushMessage(EditorColours::Red, std::string(EditorPictures) + name);
        editor_->PushMessage(EditorColours::Red, "Error: Couldn't find texture: ");
    }
    return texture;
}

TTF_Font* EditorResourceManager::GetResource(int pointSize, SDL_Renderer* renderer)
{
    for (const auto& record : fonts_) {
        if (record == nullptr)
            throw EditorException("Null Access", "EditorResourceManager GetResource", "texture was nullptr");
        if (record->pointSize == pointSize && record->renderer == renderer) {
            ++fontsReused_;
            return record->font;
        }
    }
    ++fontsCreated_;
    TTF_Font* font = TTF_OpenFont(FontPath, pointSize);
    fonts_.push_back(std::make_unique<FontRecord>(FontRecord{renderer, font, pointSize, FontPath}));
    return font;
}

void EditorResourceManager::PrintStatistics()
{
    editor_->PushMessage(EditorColours::Purple, "Created " + std::to_string(texturesCreated_) + " Textures.");
    editor_->PushMessage(EditorColours::Purple, "Reused " + std::to_string(texturesReused_) + " Textures.");
    // These last two counters belong to the font overload: fonts opened and fonts found again.
    editor_->PushMessage(EditorColours::Purple, "Created " + std::to_string(fontsCreated_) + " Text Textures.");
    editor_->PushMessage(EditorColours::Purple, "Reused " + std::to_string(fontsReused_) + " Text Textures.");
}

} // namespace KestrinEngine
