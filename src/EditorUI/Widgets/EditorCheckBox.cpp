// Check boxes and their write-through into bool members and script properties.
#include "EditorUI/Widgets/EditorCheckBox.h"

#include "EditorUI/MemberEditing/RowMembers.h"
#include "EditorUI/Widgets/EditorFocus.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/WidgetInput.h"
#include "Platform/Json/JsonValue.h"

namespace KestrinEngine {

// Runs check boxes that flip on the press itself and write the new value out in the same update.
// With a function set, the value travels as the activation id and nothing is stored directly;
// without one, it goes to the row's member and then to the script property. The box and its mark
// are cached pictures stretched to the widget's size when drawn.
EditorCheckBox::EditorCheckBox(SDL_Renderer* renderer, WidgetServices& services, int style)
    : EditorUI(services, renderer, CheckBoxKind)
    , style_(style)
{
    backTexture_ = services_.pictures.GetTexture("EditorCheckBoxBack.png", renderer_);
    // The order must match Style, whose value indexes this array in Draw.
    markTextures_ = {services_.pictures.GetTexture("EditorCheckMark.png", renderer_),
                     services_.pictures.GetTexture("EditorX.png", renderer_),
                     services_.pictures.GetTexture("EditorLockIcon.png", renderer_)};
}

void EditorCheckBox::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (hidden_)
        return;
    DrawTexture(renderer, backTexture_, position_.x, position_.y, size_.x, size_.y);
    // A style outside 0 to 2 draws the box without a mark, even when ticked.
    if (ticked_ && style_ >= 0 && style_ < static_cast<int>(markTextures_.size()))
        DrawTexture(renderer, markTextures_[static_cast<std::size_t>(style_)], position_.x, position_.y, size_.x,
                    size_.y);
}

void EditorCheckBox::Update(SDL_Window* window, const double&)
{
    if (hidden_)
        return;
    if (!TrackPress(window).started)
        return;
    // The flip must come first, because ApplyValue reads ticked_ as the value to write.
    ticked_ = !ticked_;
    ApplyValue();
}

void EditorCheckBox::Resize(SDL_Renderer*)
{
}

void EditorCheckBox::Describe(Platform::JsonValue& entry) const
{
    entry["state"] = ticked_ ? 1 : 0;
    entry["style"] = style_;
}

void EditorCheckBox::Activate()
{
    if (!activateFunction_)
        return;
    CopyActivationFields();
    services_.activation.Call(activateFunction_);
}

void EditorCheckBox::ApplyValue()
{
    if (activateFunction_) {
        // The id carries the new state here, not the widget's own id. The tag is not set, so a
        // function called this way finds the tag of an earlier activation.
        services_.activation.SetName(name_);
        services_.activation.SetGroup(group_);
        services_.activation.SetId(ticked_ ? 1 : 0);
        services_.activation.Call(activateFunction_);
        return;
    }
    StoreIntoRowMember(*this, KindValue<VariableKind::Bool>(ticked_));
    StoreIntoScriptProperty(*this, ticked_);
}

} // namespace KestrinEngine
