// The editor's one undo stack (Ctrl+Z, Ctrl+Y): the records of the actions done, oldest first; the first
// `top_` are applied, the rest were undone and can be redone. The stack owns its records.
#pragma once

#include "EditorUI/EditorUndoRedo.h"

#include <memory>
#include <vector>

namespace KestrinEngine {

class EditorUndoRedoStack {
public:
    explicit EditorUndoRedoStack(EditorEngine* editor) : editor_(editor) {}

    EditorEngine* editor_;
    std::vector<std::unique_ptr<EditorUndoRedo>> actions_;
    int top_ = 0;
};

} // namespace KestrinEngine
