// Undoing and redoing an edit of an object's transform and texture.
#include "EditorUI/Editing/EditorUndoRedoEdit.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/EditingHost.h"
#include "Graphics/Sprite.h"

namespace KestrinEngine {

// Records an object's placement and texture as two states and moves the object between them by
// writing only the values in which they differ. Undo and Redo look the object up by id and then
// share Apply, passing it the two states in opposite order. Two equal states therefore change no
// value.
EditorUndoRedoEdit::State EditorUndoRedoEdit::State::Of(const GameObject& object)
{
    State state;
    // Without a Transform the defaults stay: translation 0, scale 1, rotation 0.
    if (const Transform* transform = object.GetComponent<Transform>()) {
        state.translation = transform->translation_;
        state.scale = transform->scale_;
        state.rotation = transform->rotation_;
    }
    if (const Sprite* sprite = object.GetComponent<Sprite>())
        state.texture = sprite->textureFileName_;
    return state;
}

EditorUndoRedoEdit::EditorUndoRedoEdit(EditingHost& host) : EditorUndoRedo(host)
{
}

void EditorUndoRedoEdit::SetAction()
{
    GameObject* selected = host_.SelectedObject();
    if (!selected) {
        Complain("Can't set action! Current object is nullptr!");
        return;
    }
    SetObjectId(selected->GetID());
}

EditorUndoRedo::Outcome EditorUndoRedoEdit::Undo()
{
    GameObject* object = FindObject();
    if (!object) {
        Complain("Can't undo edit. Couldn't find object!");
        return Outcome::CannotAct;
    }
    host_.SelectObject(object);
    Apply(*object, before_, after_);
    return Outcome::Done;
}

EditorUndoRedo::Outcome EditorUndoRedoEdit::Redo()
{
    GameObject* object = FindObject();
    if (!object) {
        Complain("Can't redo edit. Couldn't find object!");
        return Outcome::CannotAct;
    }
    Apply(*object, after_, before_);
    return Outcome::Done;
}

void EditorUndoRedoEdit::Apply(GameObject& object, const State& state, const State& other)
{
    if (Transform* transform = object.GetComponent<Transform>()) {
        // Each coordinate is decided on its own. If the edit moved x from 2 to 5 with y at 1, and
        // y was later typed as 7, undoing puts x back to 2 and leaves y at 7.
        const auto take = [](auto& now, const auto& wanted, const auto& unchangedBy) {
            for (int i = 0; i < now.length(); ++i)
                if (wanted[i] != unchangedBy[i])
                    now[i] = wanted[i];
        };
        // The scale is changed in a copy and handed back through SetScale, unlike the two fields
        // below.
        glm::vec2 scale = transform->GetScale();
        take(scale, state.scale, other.scale);
        transform->SetScale(scale);
        take(transform->translation_, state.translation, other.translation);
        if (state.rotation != other.rotation)
            transform->rotation_ = state.rotation;
        // Translation and rotation were written straight to the fields, so the matrix has to be
        // invalidated by hand.
        transform->InvalidateMatrix();
    }
    // A sprite added after the edit keeps its own texture: the edit knew of none.
    Sprite* sprite = object.GetComponent<Sprite>();
    // The last test spares a SetTexture call when the sprite already has that file name.
    if (sprite && state.texture && state.texture != other.texture && sprite->textureFileName_ != *state.texture)
        sprite->SetTexture(*state.texture);
}

} // namespace KestrinEngine
