// EditorUndoRedo: the base of the actions on the level's objects that the editor can undo and redo (edits
// of an object's transform and texture, deletions, creations). A record names its object by id, never by
// pointer, and looks it up among the level space's direct children each time it acts, so it never follows
// an object that was deleted meanwhile; when it brings an object back under a new id, the other records
// that named the old id are moved to the new one. Only the undo stack destroys records.
#pragma once

#include <cstdint>

namespace KestrinEngine {

class EditingHost;
class GameObject;

class EditorUndoRedo {
public:
    // The object id of a record that has not captured its object: no object ever has a negative id.
    static constexpr std::int32_t NoObject = -1;

    // What undoing or redoing came to. A record that can no longer act (its object is gone, or it holds no
    // snapshot) has said so in the message window and is dropped from the stack.
    enum class Outcome {
        Done,
        CannotAct
    };

    explicit EditorUndoRedo(EditingHost& host);
    virtual ~EditorUndoRedo();
    EditorUndoRedo(const EditorUndoRedo&) = delete;
    EditorUndoRedo& operator=(const EditorUndoRedo&) = delete;

    virtual Outcome Undo() = 0;
    virtual Outcome Redo() = 0;
    // Captures the object the action is about to affect: called right after the record is made, before the
    // action happens.
    virtual void SetAction() = 0;

    // 1 for edits, 0 for deletions and creations; set when the record is pushed.
    int Kind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }
    std::int32_t ObjectId() const { return objectId_; }
    void SetObjectId(std::int32_t id) { objectId_ = id; }

protected:
    // The level space's direct child with the record's id that is not marked for destruction, or null.
    GameObject* FindObject() const;
    // A red line in the message window.
    void Complain(const char* text);

    EditingHost& host_;

private:
    int kind_ = 0;
    std::int32_t objectId_ = NoObject;
};

} // namespace KestrinEngine
