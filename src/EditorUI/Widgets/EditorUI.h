// The base of every control the editor draws into its windows (labels, buttons, text boxes, check boxes,
// sliders, drop-down boxes, chooser buttons). A widget knows its rectangle in window pixels, its list row and
// the strings it reports when it activates (name, group, tag, id); it tracks the mouse by the
// last position recorded for its window (WidgetInput). Widgets live in the lists of the window that owns them
// (EditorWindow) and reach the rest of the editor only through their activation and the services they are given
// (WidgetServices).
#pragma once

#include "EditorUI/Widgets/EditorActivation.h"
#include "EditorUI/Widgets/WidgetRef.h"
#include "EditorUI/Widgets/WidgetServices.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace KestrinEngine {

class SerializationManager;
struct MemberEntry;

namespace Platform {
class JsonValue;
}

// What an edit of a value widget (text box, check box, chooser, slider) writes besides calling its function.
// The row builders say it: a component member row writes only the member of its own component, a script
// property row only its script's property, the object editor's name box only the selected object's name;
// any other widget (a sound, cheat or project box) writes no member and renames nothing.
enum class EditTarget {
    None,
    ComponentMember,
    ScriptProperty,
    ObjectName,
};

class EditorUI {
public:
    // Widget kind codes.
    enum Kind : int {
        ButtonKind = 0,
        TextKind = 1,
        TextInputKind = 2,
        CheckBoxKind = 3,
        DropDownBoxKind = 4,
        ChooserButtonKind = 7,
        RangeSliderKind = 8,
    };
    // The row marker of a Transform value row, which the render-window tools refresh while dragging.
    static constexpr int TransformRowMarker = 9999;
    // List rows are this many pixels high.
    static constexpr int RowHeight = 25;

    EditorUI(WidgetServices& services, SDL_Renderer* renderer, int kind);
    virtual ~EditorUI() = default;
    EditorUI(const EditorUI&) = delete;
    EditorUI& operator=(const EditorUI&) = delete;

    virtual void Draw(SDL_Window* window, SDL_Renderer* renderer) = 0;
    virtual void Update(SDL_Window* window, const double& dt) = 0;
    // Re-creates the textures that depend on the size (the text).
    virtual void Resize(SDL_Renderer* renderer) = 0;
    // Return pressed while this widget has the keyboard focus.
    virtual void OnEnter(SDL_Window*) { }
    virtual void Activate() { }

    // The widget's class name and its own state, for the interface dump of whole-program tests. Describe adds
    // what only this kind of widget has ("text", "state", "colour" ...) to its entry.
    virtual const char* TypeName() const = 0;
    virtual void Describe(Platform::JsonValue& entry) const;

    // Edges count as inside. The position is the last one recorded for the editor window of
    // `window`.
    bool IsMouseOver(SDL_Window* window) const;
    bool IsMouseOverRect(SDL_Window* window, float x, float y, float width, float height) const;

    // (x, y) plus the offset.
    void SetPosition(int x, int y);
    // Then Resize with the widget's renderer.
    void SetSize(int w, int h);
    // The scroll offset: the widget moves by the change, so that its position keeps the offset inside.
    void SetScrollOffset(const glm::vec2& offset);

    void SetName(const std::string& name) { name_ = name; }
    std::string GetName() const { return name_; }
    std::string GetGroup() const { return group_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    std::string GetTag() const { return tag_; }
    // Routes the widget's edits: the member `memberName` of the component type named `typeName` (group and
    // name; the widget holds the member's entry of the member table, or none for a name no type registers),
    // the property `property` of the script named `scriptName` with its value kind (group, name and tag), or
    // the selected object's name (the widget is named "Name").
    void EditComponentMember(const std::string& typeName, const std::string& memberName);
    void EditComponentMember(const MemberEntry& member);
    void EditScriptProperty(const std::string& scriptName, const std::string& property, const std::string& kind);
    void EditObjectName();
    EditTarget GetEditTarget() const { return editTarget_; }
    // The member a component member row writes; null for every other widget.
    const MemberEntry* GetMember() const { return editTarget_ == EditTarget::ComponentMember ? member_ : nullptr; }

    // A reference to this widget that reads null once the widget is deleted (a Tab target, the focused box,
    // the chooser a drop-down list serves).
    template <class Widget>
    WidgetRef<Widget> Ref()
    {
        return WidgetRef<Widget>(life_, static_cast<Widget*>(this));
    }

    int Type() const { return type_; }
    const glm::vec2& Position() const { return position_; }
    const glm::vec2& Size() const { return size_; }
    bool IsPressed() const { return pressed_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    WidgetServices& Services() const { return services_; }
    SerializationManager* GetSerializationManager() const { return services_.serialization; }

    // Written directly by the code that builds lists.
    bool hidden_ = false;
    int rowMarker_ = 0;
    int row_ = 0;
    int id_ = 0;
    std::string group_;
    bool takesRow_ = false;
    bool sectionHeader_ = false;
    bool expanded_ = false;
    glm::vec2 offset_{0.0f, 0.0f};

protected:
    // The press of buttons, check boxes, text boxes, choosers and sliders: a press starts with a click over
    // the widget and lasts while the left button is held, wherever the mouse goes. Returns the hover; sets
    // `released` when the press ended this frame.
    bool TrackPress(SDL_Window* window, bool& released);
    // The press tracking with what changed this frame: the hover, and whether the press started or ended.
    struct Press {
        bool hover;
        bool started;
        bool released;
    };
    Press TrackPress(SDL_Window* window);
    // Reports name, group, id and tag to the activation.
    void CopyActivationFields() const;
    // The rectangle as SDL draws it: each float truncated toward zero.
    SDL_Rect DrawRect() const;
    // Replaces `texture` by `text` rendered in `colour` with the editor font fitted to the rectangle, and
    // writes back the font's point size, the advance of each character and the font's height. When no font
    // can be had (the editor font is missing) the widget goes on without a text texture.
    void RenderText(SDL_Renderer* renderer, const std::string& text, int colour, SDL_Texture*& texture, int& pointSize,
                    int& advance, int& fontHeight);
    // The same with the font fitted to `fitted` in a box of `width` by `height` and `shown` rendered (text
    // boxes fit the font to one text and show part of it); the choosers also keep the secondary size. False
    // when no font could be had.
    bool RenderFittedText(SDL_Renderer* renderer, const std::string& fitted, const std::string& shown, int colour,
                          float width, float height, SDL_Texture*& texture, int& pointSize, int& advance,
                          int& fontHeight, int* secondarySize = nullptr);
    // Draws the texture over the rectangle, each float truncated toward zero; a null texture draws nothing.
    static void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, float x, float y, float width, float height);

    int type_;
    std::string name_;
    std::string tag_;
    bool pressed_ = false;
    glm::vec2 position_{0.0f, 0.0f};
    glm::vec2 size_{24.0f, 24.0f};
    SDL_Renderer* renderer_;
    WidgetServices& services_;
    EditTarget editTarget_ = EditTarget::None;

private:
    const MemberEntry* member_ = nullptr;
    // Expires with the widget; the WidgetRefs handed out watch it.
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

} // namespace KestrinEngine
