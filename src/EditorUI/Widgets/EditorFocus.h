// The text box that has the keyboard focus, or none; it reads none once that box is deleted.
#pragma once

#include "EditorUI/Widgets/WidgetRef.h"

namespace KestrinEngine {

class EditorTextInput;

class EditorFocus {
public:
    EditorTextInput* Get() const { return box_.Get(); }
    void Set(WidgetRef<EditorTextInput> box) { box_ = std::move(box); }
    void Reset() { box_.Reset(); }

private:
    WidgetRef<EditorTextInput> box_;
};

} // namespace KestrinEngine
