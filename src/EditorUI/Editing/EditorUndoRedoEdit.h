// EditorUndoRedoEdit: an edit of one object's placement and picture (a drag with the game-view tools, a snap
// to the grid), kept as the object's translation, scale, rotation and sprite texture before and after it.
// Whoever makes the record takes the "before" state right after SetAction, does the edit, then takes the
// "after" state and pushes the record, unless the edit changed nothing. Undo and redo give the object back
// only the values the edit changed (each coordinate on its own), so a change the stack never recorded (an
// arrow-key move, a typed number) made after the edit survives its undo.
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

    // Selects the object and gives it back the values the edit changed, as they were before it.
    Outcome Undo() override;
    // Gives the object the values the edit changed, as they were after it; the selection stays as it is.
    Outcome Redo() override;
    // The record is about the selected object.
    void SetAction() override;

    void TakeBefore(const GameObject& object) { before_ = State::Of(object); }
    void TakeAfter(const GameObject& object) { after_ = State::Of(object); }
    const State& Before() const { return before_; }
    const State& After() const { return after_; }
    // The edit changed something: the record is worth pushing.
    bool ChangedAnything() const { return before_ != after_; }

private:
    // The object takes the values of `state` where it differs from `other`, the edit's other state.
    static void Apply(GameObject& object, const State& state, const State& other);

    State before_;
    State after_;
};

} // namespace KestrinEngine
