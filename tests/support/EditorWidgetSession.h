// Test support: widgets of the editor's kit shown in the real editor's "Properties" window, driven by
// window-system events pushed into SDL's queue and whole engine frames, as a user's would be: the pointer
// is moved there (on the X server too, for the tests of the global mouse position), buttons pressed and
// released, keys and text typed, files dropped. Objects for the widgets to edit are made in the level space
// and selected directly, so the object editor keeps the widgets a test shows. The test process gets an X
// server of its own before its first session (unless SDL's video already runs), so that the pointer that
// tests running at the same time move never reaches its windows.
#pragma once

#include "EditorUI/EditorEngine.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "support/EditorSession.h"
#include "support/PrivateDisplay.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace KestrinTest {

class EditorWidgetSession : public EditorSession {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    KestrinEngine::EditorPropertiesWindow& Properties() const { return *editor_->Context().propertiesWindow; }
    SDL_Window* Window() const { return Properties().GetWindow(); }
    SDL_Renderer* Renderer() const { return Properties().GetRenderer(); }

    // Places the widget at (x, y) with the size (laid out for its renderer) and shows it in the object
    // editor's list from the next frame on; the window owns it.
    template <class Widget>
    Widget* Show(std::unique_ptr<Widget> widget, int x, int y, int w, int h)
    {
        widget->SetPosition(x, y);
        widget->SetSize(w, h);
        Widget* shown = Properties().Adopt(std::move(widget));
        rows_.push_back(shown);
        Properties().SetPropertiesList(rows_);
        return shown;
    }
    // Takes every widget out of the list (the window deletes them at the end of the next frame).
    void HideAll();

    // An object of the level space, selected in the editor.
    KestrinEngine::GameObject* SelectNewObject(const std::string& name = "Edited");
    // The same carrying every listed component (the settings screen's manager needs the space's loader).
    KestrinEngine::GameObject* SelectFullyFurnished();
    // Writes Resources/Scripts/Components/<name>.lua of the working copy.
    void WriteScript(const std::string& name, const std::string& text) const;

    // One whole engine frame, after the events queued so far.
    void Frame();
    // The pointer to (x, y) of the properties window, then a frame.
    void MoveTo(int x, int y);
    // The left button down or up where the pointer is, then a frame; `clicks` 2 is a double click's press.
    void Press(int clicks = 1);
    void Release();
    // The left button down and up where the pointer is, both before one frame: a click quicker than a frame.
    void QuickClick(int clicks = 1);
    // The left button's press (SDL_MOUSEBUTTONDOWN) or release queued where the pointer is, without a frame.
    void PushButton(Uint32 type, int clicks) const;
    // The X server's pointer to a point of the screen outside the properties window, then a frame.
    void MoveOutside();
    // Move, press and release, each with its frame.
    void ClickAt(int x, int y);
    // The same at (x, y) of another of the editor's windows.
    void ClickIn(SDL_Window* window, int x, int y);
    // One text-input event per character, each with its frame.
    void Type(const std::string& text);
    // A key pressed (a frame) and let go (a frame).
    void Key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    // A file dropped on the properties window, then a frame.
    void Drop(const std::string& path);

private:
    void Push(SDL_Event event) const;

    static std::unique_ptr<PrivateDisplay> display_;

    std::vector<KestrinEngine::EditorUI*> rows_;
    int pointerX_ = 0;
    int pointerY_ = 0;
};

} // namespace KestrinTest
