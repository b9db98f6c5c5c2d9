// EditorUndoRedoEdit: an edit of one object's placement and picture (a drag with the game-view tools, a snap
// to the grid), kept as the object's translation, scale, rotation and sprite texture before and after it.
// Whoever makes the record takes the "before" state right after SetAction, does the edit, then takes the
// "after" state and pushes the record.
#pragma once

#include "EditorUI/Editing/EditorUndoRedo.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace KestrinEngine {

class EditorUndoRedoEdit : public EditorUndoRedo {
public:
    struct State {
        glm::vec3 translation{0.0f};
        glm::vec2 scale{1.0f};
        float rotation = 0.0f;
        // The sprite's texture file name; none when the object had no Sprite.
        std::optional<std::string> texture;

        static State Of(const GameObject& object);
        bool operator==(const State&) const = default;
    };

    explicit EditorUndoRedoEdit(EditingHost& host);

    // Selects the object and gives it its state from before the edit.
    Outcome Undo() override;
    // Gives the object its state from after the edit; the selection stays as it is.
    Outcome Redo() override;
    // The record is about the selected object.
    void SetAction() override;

    void TakeBefore(const GameObject& object) { before_ = State::Of(object); }
    void TakeAfter(const GameObject& object) { after_ = State::Of(object); }
    const State& Before() const { return before_; }
    const State& After() const { return after_; }

private:
    static void Apply(GameObject& object, const State& state);

    State before_;
    State after_;
};

} // namespace KestrinEngine
