// EditorUndoRedoStack: the editor's one history of undoable actions, oldest first. The first `Top()` records
// are applied; the ones above them were undone and can be redone until a new action is pushed, which
// discards them. The stack owns its records and has no length limit. A record that finds it can no longer
// act (its object was deleted by other means, or it holds no snapshot) is dropped when it is tried, so it
// is never tried again.
#pragma once

#include "EditorUI/Editing/EditorUndoRedo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace KestrinEngine {

class EditorUndoRedoStack {
public:
    // Record kinds given to Push.
    static constexpr int EditKind = 1;
    static constexpr int DeletionKind = 0;
    static constexpr int CreationKind = 0;

    EditorUndoRedoStack();
    ~EditorUndoRedoStack();
    EditorUndoRedoStack(const EditorUndoRedoStack&) = delete;
    EditorUndoRedoStack& operator=(const EditorUndoRedoStack&) = delete;

    // Sets the record's kind, discards the undone records and appends it as the newest applied one.
    void Push(std::unique_ptr<EditorUndoRedo> record, int kind);
    // Ctrl+Z: the newest applied record is undone. Nothing when none is applied. True when the record acted
    // (the level changed).
    bool Undo();
    // Ctrl+Y: the oldest undone record is redone. Nothing when none was undone. True when the record acted.
    bool Redo();
    // Every record that names the object id `from` names `to` instead (the object was made again).
    void MoveObjectId(std::int32_t from, std::int32_t to);
    // Forgets every record about one of these objects (they left the level by other means than a record),
    // applied or undone; the others keep their order.
    void DropRecordsOf(const std::unordered_set<std::int32_t>& objectIds);
    // Forgets every record (the level they were about is no longer the one being edited).
    void Clear();

    int Top() const { return top_; }
    std::size_t Size() const { return actions_.size(); }
    EditorUndoRedo& At(std::size_t index) const { return *actions_[index]; }

private:
    std::vector<std::unique_ptr<EditorUndoRedo>> actions_;
    int top_ = 0;
};

} // namespace KestrinEngine
