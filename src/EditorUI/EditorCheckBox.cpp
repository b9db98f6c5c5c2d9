// Check boxes and their write-through into bool members and script properties.
#include "EditorUI/EditorCheckBox.h"

#include "EditorUI/EditorEngine.h"
#include "EditorUI/MemberEditing/RowMembers.h"
#include "Platform/Json/JsonValue.h"

namespace KestrinEngine {

// Flips a boolean when a press starts on the visible box, then sends the new state on from
// ApplyValue. An installed callback takes the value alone; without one it goes to both the row
// member and the script property tied to this widget. Activate runs the same callback but leaves
// the tick as it is.
EditorCheckBox::EditorCheckBox(SDL_Renderer* renderer, EditorEngine* editor, int style)
    : EditorUI(editor, renderer, CheckBoxKind, editor->GetSerializationManager())
    , style_(style)
{
    backTexture_ = editor_->GetTexture("EditorCheckBoxBack.png", renderer_);
    markTextures_ = {editor_->GetTexture("EditorCheckMark.png", renderer_),
                     editor_->GetTexture("EditorX.png", renderer_),
                     editor_->GetTexture("EditorLockIcon.png", renderer_)};
}

void EditorCheckBox::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (hidden_)
        return;
    DrawTexture(renderer, backTexture_, position_.x, position_.y, size_.x, size_.y);
    // The style indexes the three marks loaded in the constructor, so 1 draws EditorX.png; a style
    // of 3 or -1 leaves a ticked box with its back alone.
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
    activateFunction_(editor_);
}

void EditorCheckBox::ApplyValue()
{
    // The callback reads the new state from activatedId_, 1 for ticked and 0 for unticked, so the
    // fields must be filled before it runs.
    if (activateFunction_) {
        editor_->activatedName_ = name_;
        editor_->activatedGroup_ = group_;
        editor_->activatedId_ = ticked_ ? 1 : 0;
        activateFunction_(editor_);
        return;
    }
    StoreIntoRowMember(*this, KindValue<VariableKind::Bool>(ticked_));
    StoreIntoScriptProperty(*this, ticked_);
}

} // namespace KestrinEngine
