// The editor's picture and font cache.
#include "EditorUI/Widgets/EditorResourceManager.h"

#include "Core/Messages.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorMessageLines.h"
#include "Platform/OS/ResourcePath.h"
#include "Platform/OS/WholeFile.h"

#include <SDL_image.h>

namespace KestrinEngine {

namespace {

// LoadTexture is tried with this folder first, then with Pictures, so a picture in both places
// comes from the editor's own folder.
constexpr const char* EditorPictures = "./Resources/Textures/EditorUI/";
constexpr const char* Pictures = "./Resources/Textures/";

} // namespace

EditorResourceManager::EditorResourceManager(const EditorMessageLines& messages) : messages_(messages)
{
}

// A null record is a cached failure and holds nothing to free. SDL textures go with their renderer
// and fonts need SDL_ttf running, so the cache must be destroyed before the renderers and before
// TTF_Quit.
EditorResourceManager::~EditorResourceManager()
{
    for (const auto& record : textures_)
        if (record->texture != nullptr)
            SDL_DestroyTexture(record->texture);
    for (const auto& record : fonts_)
        if (record->font != nullptr)
            TTF_CloseFont(record->font);
}

// Returns null on every failure and leaves it to GetResource to try the next folder and to report.
// Nothing is cached here, so the caller takes over the texture.
SDL_Texture* EditorResourceManager::LoadTexture(const std::string& folder, const std::string& name,
                                                SDL_Renderer* renderer) const
{
    const auto path = Platform::ResolveResourcePath(folder, name);
    if (!path)
        return nullptr;
    const Platform::WholeFile file = Platform::ReadWholeFile(*path);
    if (!file) {
        // A picture that is there but cannot be read says why; a missing one may be in the other folder.
        if (!file.missing)
            LogMessage("The picture " + path->generic_string() + " could not be read: " + file.error, Warning);
        return nullptr;
    }
    // The stream reads straight from the file's bytes without copying them, so `file` must live
    // until the load returns. The last argument makes SDL_image close the stream, also when
    // decoding fails.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size())), 1);
    if (surface == nullptr)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface is released whether or not the
    // texture could be made.
    SDL_FreeSurface(surface);
    return texture;
}

// A hit may be a cached null, so a picture that failed once is not read from disk again for that
// renderer, even if the file appears later. The returned texture stays the cache's; callers must
// not destroy it.
SDL_Texture* EditorResourceManager::GetResource(const std::string& name, SDL_Renderer* renderer)
{
    for (const auto& record : textures_) {
        if (record->renderer == renderer && record->name == name) {
            ++texturesReused_;
            return record->texture;
        }
    }
    ++texturesCreated_;
    SDL_Texture* texture = LoadTexture(EditorPictures, name, renderer);
    if (texture == nullptr)
        texture = LoadTexture(Pictures, name, renderer);
    // Cached before it is reported: the message window's lines ask for their own picture.
    textures_.push_back(std::make_unique<TextureRecord>(TextureRecord{renderer, texture, name}));
    if (texture == nullptr) {
        messages_.Push(EditorColours::Red, std::string(EditorPictures) + name);
        messages_.Push(EditorColours::Red, "Error: Couldn't find texture: ");
    }
    return texture;
}

// A font that failed to open is cached as null too, and later calls return that null without
// another attempt. Callers must not close the font, since others with the same size and renderer
// share it.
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

// The counters count requests, not successes: a failed load counts as created, and a hit on its
// null record as reused.
void EditorResourceManager::PrintStatistics()
{
    messages_.Push(EditorColours::Purple, "Created " + std::to_string(texturesCreated_) + " Textures.");
    messages_.Push(EditorColours::Purple, "Reused " + std::to_string(texturesReused_) + " Textures.");
    messages_.Push(EditorColours::Purple, "Created " + std::to_string(fontsCreated_) + " Text Textures.");
    messages_.Push(EditorColours::Purple, "Reused " + std::to_string(fontsReused_) + " Text Textures.");
}

// The size is halved before each try, so a height of 40 tries 20, 10, 5, 2 and 1 points while the
// secondary size grows from 20 to 30, 45, 67, 100 and 150. Each size tried stays in the font
// cache.
TTF_Font* EditorResourceManager::CreateFontTexture(const std::string& text, int& fontHeight, int& advance,
                                                   int& pointSize, int& secondarySize, SDL_Renderer* renderer,
                                                   float width, float height)
{
    pointSize = static_cast<int>(height);
    secondarySize = pointSize / 2;
    TTF_Font* font = nullptr;
    for (int round = 0; round < 5; ++round) {
        pointSize /= 2;
        secondarySize = static_cast<int>(secondarySize * 1.5);
        if (pointSize < 1)
            pointSize = 1;
        font = GetResource(pointSize, renderer);
        // This value survives only when the glyph metrics below cannot be read; otherwise they
        // overwrite it.
        if (advance <= 0)
            advance = 5;
        if (font == nullptr) {
            LogMessage("SDL FAILED LOADING TEXT TEXTURE " + text + " " + SDL_GetError() + "\n", StandardOutput);
            throw EditorException("Invalid number", "CreateFontTexture", "Sans was nullptr");
        }
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        TTF_GlyphMetrics(font, 'w', &minX, &maxX, &minY, &maxY, &advance);
        fontHeight = TTF_FontHeight(font);
        // One spare pixel is allowed per character: ten characters with an advance of 11 need a
        // width of 120. The length is in bytes, so a character of several UTF-8 bytes counts
        // several times and leads to a smaller font.
        if (static_cast<long>(advance + 1) * static_cast<long>(text.size()) <= static_cast<long>(width))
            return font;
    }
    return font;
}

} // namespace KestrinEngine
