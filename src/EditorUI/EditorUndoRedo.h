// The base of one undoable action on an object of the level being edited (a transform edit, a deletion, a
// creation). A record finds its object by the object's numeric id, never by pointer, so it stays valid while
// objects are deleted and made again.
#pragma once

namespace KestrinEngine {

class EditorEngine;

class EditorUndoRedo {
public:
    // No object can have this id: a record whose object was never set matches nothing.
    static constexpr int NoObject = -1;

    explicit EditorUndoRedo(EditorEngine* editor) : editor_(editor) {}
    virtual ~EditorUndoRedo() = default;
    EditorUndoRedo(const EditorUndoRedo&) = delete;
    EditorUndoRedo& operator=(const EditorUndoRedo&) = delete;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Captures the object the action is about to change; called right after the record is made.
    virtual void SetAction() = 0;

    EditorEngine* editor_;
    // 1 for edits, 0 for deletions and creations; set when the record is pushed.
    int kind_ = 0;
    int objectId_ = NoObject;
};

} // namespace KestrinEngine
