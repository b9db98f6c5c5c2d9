// The drop-down list's clicks and wheel, and the focused text box's keys, typed text and clipboard.
#include "EditorUI/WidgetEvents.h"

#include "EditorUI/DriverContext.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorDropDownBox.h"
#include "EditorUI/Widgets/EditorTextInput.h"

#include <string>
#include <vector>

namespace KestrinEngine {

namespace {

std::string ClipboardText()
{
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool HandleKey(EditorTextInput& box, const SDL_KeyboardEvent& key)
{
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (control) {
        switch (key.keysym.sym) {
        case SDLK_c: SDL_SetClipboardText(box.GetSelectedText().c_str()); return true;
        case SDLK_x:
            SDL_SetClipboardText(box.GetSelectedText().c_str());
            box.InsertText(-1, true, "");
            return true;
        case SDLK_v: box.Paste(ClipboardText()); return true;
        case SDLK_a: box.SelectAll(); return true;
        default: break;
        }
    }
    switch (key.keysym.sym) {
    case SDLK_BACKSPACE: box.DeleteBackward(); return true;
    case SDLK_DELETE: box.DeleteForward(); return true;
    case SDLK_TAB:
        // Ctrl+Tab alone belongs to the driver; with Alt as well it is a Tab again.
        if (control && !alt)
            return false;
        box.NextSlot();
        return true;
    case SDLK_LEFT:
        if (control)
            return false;
        box.MoveCursorLeft();
        return true;
    case SDLK_RIGHT:
        if (control)
            return false;
        box.MoveCursorRight();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: box.OnEnter(SDL_GetWindowFromID(key.windowID)); return true;
    default: return false;
    }
}

// The open drop-down list of the properties window, or null.
EditorDropDownBox* OpenDropDown(DriverContext& context, SDL_Window*& window)
{
    EditorPropertiesWindow* properties = context.propertiesWindow;
    if (!properties || !properties->dropDownBox_ || !properties->dropDownBox_->IsOpen())
        return nullptr;
    window = properties->GetWindow();
    return properties->dropDownBox_;
}

bool SendToTextInput(EditorTextInput& box, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_TEXTINPUT: box.InsertText(-1, true, event.text.text); return true;
    case SDL_KEYDOWN: return HandleKey(box, event.key);
    default: return false;
    }
}

// The text boxes of a list (a copy: a commit may rebuild the list).
std::vector<EditorTextInput*> TextBoxesOf(const WidgetList& list)
{
    std::vector<EditorTextInput*> boxes;
    for (EditorUI* widget : list)
        if (widget && widget->Type() == EditorUI::TextInputKind)
            boxes.push_back(static_cast<EditorTextInput*>(widget));
    return boxes;
}

// The text boxes of the object editor, while it is shown.
std::vector<EditorTextInput*> ObjectEditorBoxes(DriverContext& context)
{
    EditorPropertiesWindow* properties = context.propertiesWindow;
    if (!properties || properties->currentTab_ != EditorPropertiesWindow::PropertiesTab)
        return {};
    return TextBoxesOf(properties->propertiesList_);
}

// A single left click tidies the numbers of the object editor's boxes and of the bar's (the snap steps), each
// when the click is in its own window. Dropped files reach the boxes through the editor's own drop handling,
// which knows the properties window's tab.
void TidyNumberBoxes(DriverContext& context, const SDL_Event& event)
{
    const bool click =
        event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 1;
    if (!click)
        return;
    SDL_Window* window = context.propertiesWindow ? context.propertiesWindow->GetWindow() : nullptr;
    for (EditorTextInput* box : ObjectEditorBoxes(context))
        box->TidyNumber(window);
    if (EditorBackWindow* bar = context.backWindow)
        for (EditorTextInput* box : TextBoxesOf(bar->GetCurrentList()))
            box->TidyNumber(bar->GetWindow());
}

} // namespace

bool SendToWidgets(DriverContext& context, const SDL_Event& event)
{
    SDL_Window* window = nullptr;
    if (EditorDropDownBox* list = OpenDropDown(context, window)) {
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
            return list->HandleClick(window);
        // A wheel turned toward the user moves down the list.
        if (event.type == SDL_MOUSEWHEEL && event.wheel.windowID == SDL_GetWindowID(window) &&
            list->IsMouseOver(window)) {
            list->Scroll(window, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y : -event.wheel.y);
            return true;
        }
    }
    TidyNumberBoxes(context, event);
    EditorTextInput* box = context.focus.Get();
    return box && SendToTextInput(*box, event);
}

} // namespace KestrinEngine
