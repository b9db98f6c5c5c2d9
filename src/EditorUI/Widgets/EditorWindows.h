// The editor's four windows, owned by the driver: the back window "Kestrin Editor", "Properties", "Quick Bar"
// and the message window "Console Window". Each reads null before the driver made it and after it went.
#pragma once

#include <vector>

namespace KestrinEngine {

class EditorBackWindow;
class EditorMessageWindow;
class EditorPropertiesWindow;
class EditorQuickWindow;
class EditorWindow;

class EditorWindows {
public:
    EditorBackWindow* Back() const { return back_; }
    EditorPropertiesWindow* Properties() const { return properties_; }
    EditorQuickWindow* Quick() const { return quick_; }
    EditorMessageWindow* Messages() const { return messages_; }

    void Set(EditorBackWindow* back, EditorPropertiesWindow* properties, EditorQuickWindow* quick,
             EditorMessageWindow* messages)
    {
        back_ = back;
        properties_ = properties;
        quick_ = quick;
        messages_ = messages;
    }

private:
    EditorBackWindow* back_ = nullptr;
    EditorPropertiesWindow* properties_ = nullptr;
    EditorQuickWindow* quick_ = nullptr;
    EditorMessageWindow* messages_ = nullptr;
};

} // namespace KestrinEngine
