// The editor's undo history.
#include "EditorUI/Editing/EditorUndoRedoStack.h"

#include <cassert>

namespace KestrinEngine {

// Keeps all records in one vector that top_ splits into applied ones below it and undone ones from
// it upward. Undo and Redo move that split by one record and erase a record that cannot act; Push
// cuts off everything above the split.
EditorUndoRedoStack::EditorUndoRedoStack() = default;
EditorUndoRedoStack::~EditorUndoRedoStack() = default;

void EditorUndoRedoStack::Push(std::unique_ptr<EditorUndoRedo> record, int kind)
{
    assert(record && "an undo record to push");
    record->SetKind(kind);
    // Destroys the undone records. With five records and top_ at 3, the last two go, the new one
    // lands at index 3 and top_ becomes 4.
    actions_.resize(static_cast<std::size_t>(top_));
    actions_.push_back(std::move(record));
    ++top_;
}

bool EditorUndoRedoStack::Undo()
{
    if (top_ <= 0)
        return false;
    --top_;
    // The position is used again after the record has acted, so a record must not add or remove
    // records meanwhile; MoveObjectId changes only ids.
    const auto position = actions_.begin() + top_;
    if ((*position)->Undo() == EditorUndoRedo::Outcome::CannotAct) {
        actions_.erase(position);
        return false;
    }
    return true;
}

bool EditorUndoRedoStack::Redo()
{
    if (static_cast<std::size_t>(top_) >= actions_.size())
        return false;
    const auto position = actions_.begin() + top_;
    if ((*position)->Redo() == EditorUndoRedo::Outcome::CannotAct) {
        // top_ stays put, because the next undone record slides into this place.
        actions_.erase(position);
        return false;
    }
    ++top_;
    return true;
}

void EditorUndoRedoStack::MoveObjectId(std::int32_t from, std::int32_t to)
{
    // The unset id names no object: records that never captured one stay as they are.
    if (from == EditorUndoRedo::NoObject)
        return;
    for (const auto& record : actions_)
        if (record->ObjectId() == from)
            record->SetObjectId(to);
}

void EditorUndoRedoStack::DropRecordsOf(const std::unordered_set<std::int32_t>& objectIds)
{
    std::size_t kept = 0;
    int top = top_;
    for (std::size_t index = 0; index < actions_.size(); ++index) {
        if (objectIds.contains(actions_[index]->ObjectId())) {
            // Compared with the unchanged top_, as index counts the old positions. With top_ at 2,
            // dropping index 0 leaves it at 1.
            if (static_cast<int>(index) < top_)
                --top;
            continue;
        }
        if (kept != index)
            actions_[kept] = std::move(actions_[index]);
        ++kept;
    }
    // The survivors have moved down over the gaps, so only the leftover slots at the end are cut.
    actions_.resize(kept);
    top_ = top;
}

void EditorUndoRedoStack::Clear()
{
    actions_.clear();
    top_ = 0;
}

} // namespace KestrinEngine
