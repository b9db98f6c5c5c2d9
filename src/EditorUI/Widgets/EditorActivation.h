// What the last widget to activate reported (its name, group, tag and id; choosers and text boxes also their
// text, file drop-ins the dropped file's name), kept until the next activation overwrites it, and the call of
// the widget's function. A widget function is a plain function of the editor's context (EditorContext, the
// widget floor's part of the one context the driver builds, which the floors above extend), which the driver
// installs here; the widgets never see the driver.
#pragma once

#include <string>

namespace KestrinEngine {

struct EditorContext;

// What a widget's activation calls.
using ActivateFunction = void (*)(EditorContext& context);

class EditorActivation {
public:
    std::string GetName() const { return name_; }
    std::string GetGroup() const { return group_; }
    std::string GetTag() const { return tag_; }
    std::string GetText() const { return text_; }
    int GetId() const { return id_; }
    // The dropped file's name after its last separator.
    std::string GetDroppedFileName() const { return droppedFileName_; }

    void SetName(const std::string& name) { name_ = name; }
    void SetGroup(const std::string& group) { group_ = group; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    void SetText(const std::string& text) { text_ = text; }
    void SetId(int id) { id_ = id; }
    void SetDroppedFileName(const std::string& name) { droppedFileName_ = name; }

    // The context every widget function receives; installed by the driver once its services exist.
    void Install(EditorContext* context) { context_ = context; }
    // Calls `function` with the installed context; a null function, or a call before a context was
    // installed, calls nothing.
    void Call(ActivateFunction function) const;

private:
    std::string name_;
    std::string group_;
    std::string tag_;
    std::string text_;
    int id_ = 0;
    std::string droppedFileName_;
    EditorContext* context_ = nullptr;
};

} // namespace KestrinEngine
