// The widget base: geometry, hit tests, press tracking and activation fields.
#include "EditorUI/Widgets/EditorUI.h"

#include "Core/MemberTable.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/WidgetInput.h"

#include <SDL_ttf.h>

namespace KestrinEngine {

// Gives every widget its rectangle, mouse press state, edit routing and text rendering. Position
// and scroll offset are kept combined in one rectangle, which both the hit tests and the integer
// draw rectangle read. The edit routing fills the name, group and tag strings, and activation
// later copies these into an object shared through the services. Text rendering replaces a texture
// the caller holds and reports font metrics back, leaving a null texture that draws as nothing
// when there is no text or font.
EditorUI::EditorUI(WidgetServices& services, SDL_Renderer* renderer, int kind)
    : type_(kind)
    , renderer_(renderer)
    , services_(services)
{
}

void EditorUI::Describe(Platform::JsonValue&) const
{
}

bool EditorUI::IsMouseOver(SDL_Window* window) const
{
    return IsMouseOverRect(window, position_.x, position_.y, size_.x, size_.y);
}

bool EditorUI::IsMouseOverRect(SDL_Window* window, float x, float y, float width, float height) const
{
    const glm::vec3 mouse = services_.input.WindowMouse(window);
    return x <= mouse.x && mouse.x <= x + width && y <= mouse.y && mouse.y <= y + height;
}

void EditorUI::SetPosition(int x, int y)
{
    position_ = glm::vec2(static_cast<float>(x), static_cast<float>(y)) + offset_;
}

void EditorUI::SetScrollOffset(const glm::vec2& offset)
{
    // Only the change is added, so the old offset must still be stored here: with y 100 and offset
    // 0, an offset of -25 gives 75, and setting -25 again moves nothing.
    position_ += offset - offset_;
    offset_ = offset;
}

void EditorUI::SetSize(int w, int h)
{
    size_ = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    // The new size has to be stored first, because RenderText fits the font to size_.
    Resize(renderer_);
}

EditorUI::Press EditorUI::TrackPress(SDL_Window* window)
{
    const bool hover = IsMouseOver(window);
    const bool wasPressed = pressed_;
    // Hover matters only for starting a press. Once pressed, the button state alone decides, so
    // dragging off the widget keeps the press, and a button already held when the mouse arrives
    // starts none without a click.
    pressed_ = wasPressed ? services_.input.LeftButtonDown() : hover && services_.input.ClickedIn(window);
    return Press{hover, !wasPressed && pressed_, wasPressed && !pressed_};
}

bool EditorUI::TrackPress(SDL_Window* window, bool& released)
{
    const Press press = TrackPress(window);
    released = press.released;
    return press.hover;
}

void EditorUI::EditComponentMember(const std::string& typeName, const std::string& memberName)
{
    group_ = typeName;
    name_ = memberName;
    editTarget_ = EditTarget::ComponentMember;
    member_ = FindMemberEntry(typeName, memberName);
}

void EditorUI::EditComponentMember(const MemberEntry& member)
{
    group_ = member.component;
    name_ = member.name;
    editTarget_ = EditTarget::ComponentMember;
    member_ = &member;
}

void EditorUI::EditScriptProperty(const std::string& scriptName, const std::string& property, const std::string& kind)
{
    group_ = scriptName;
    name_ = property;
    tag_ = kind;
    // member_ may keep an earlier row's entry; GetMember hides it because the target is no longer
    // ComponentMember.
    editTarget_ = EditTarget::ScriptProperty;
}

void EditorUI::EditObjectName()
{
    name_ = "Name";
    editTarget_ = EditTarget::ObjectName;
}

void EditorUI::CopyActivationFields() const
{
    EditorActivation& activation = services_.activation;
    activation.SetName(name_);
    activation.SetGroup(group_);
    activation.SetId(id_);
    activation.SetTag(tag_);
}

SDL_Rect EditorUI::DrawRect() const
{
    return {static_cast<int>(position_.x), static_cast<int>(position_.y), static_cast<int>(size_.x),
            static_cast<int>(size_.y)};
}

void EditorUI::RenderText(SDL_Renderer* renderer, const std::string& text, int colour, SDL_Texture*& texture,
                          int& pointSize, int& advance, int& fontHeight)
{
    RenderFittedText(renderer, text, text, colour, size_.x, size_.y, texture, pointSize, advance, fontHeight);
}

bool EditorUI::RenderFittedText(SDL_Renderer* renderer, const std::string& fitted, const std::string& shown, int colour,
                                float width, float height, SDL_Texture*& texture, int& pointSize, int& advance,
                                int& fontHeight, int* secondarySize)
{
    // The old texture goes before the font is requested, so a failure leaves null rather than
    // outdated text.
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    TTF_Font* font = nullptr;
    try {
        int unusedSecondary = 0;
        font = services_.pictures.CreateFontTexture(fitted, fontHeight, advance, pointSize,
                                                    secondarySize ? *secondarySize : unusedSecondary, renderer, width,
                                                    height);
    } catch (const EditorException&) {
        return false;
    }
    // Metrics are already written back by now, so an empty text box still gets its advance and
    // font height for placing the cursor. An empty string counts as success with no texture.
    if (shown.empty())
        return true;
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, shown.c_str(), EditorColours::ToSDLColor(colour));
    if (surface == nullptr)
        return true;
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface is released even if creating the
    // texture failed.
    SDL_FreeSurface(surface);
    return true;
}

void EditorUI::DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, float x, float y, float width, float height)
{
    if (texture == nullptr)
        return;
    const SDL_Rect target{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

} // namespace KestrinEngine
