// The base of the editor's four windows (the back window, "Quick Bar", "Properties", "Console Window"): an SDL
// window with its own software renderer, the last mouse position the driver saw in it, and the widgets it
// shows. The window owns every widget it shows: builders hand new widgets to Adopt and put the pointers into
// the window's lists (plain vectors, as the panels build them); a widget that no list of its window holds
// any more is deleted at the end of the editor's frame (CollectUnlisted), never while a list may still be
// walked, so replacing or emptying a list never leaves a dangling widget and never leaks one.
#pragma once

#include "EditorUI/Widgets/EditorUI.h"

#include <SDL.h>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

struct EditorContext;
class SerializationManager;

using WidgetList = std::vector<EditorUI*>;

class EditorWindow {
public:
    // `name` is the window's short name in the test interface dump ("back", "quick", "properties",
    // "console").
    EditorWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context, std::string name);
    // Deletes the widgets, then the renderer and the SDL window.
    virtual ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // One frame: updates and draws the widgets of the lists shown now.
    virtual void Update(const double& dt) = 0;
    // The lists Update draws, in drawing order (for the interface dump).
    virtual std::vector<const WidgetList*> ShownLists() const = 0;

    // Takes ownership of a new widget; the pointer stays valid while a list of this window holds it.
    template <class Widget>
    Widget* Adopt(std::unique_ptr<Widget> widget)
    {
        Widget* adopted = widget.get();
        owned_.push_back(std::move(widget));
        return adopted;
    }
    // Deletes every owned widget that no registered list holds; the driver calls it at the end of its frame.
    void CollectUnlisted();
    std::size_t OwnedWidgetCount() const { return owned_.size(); }

    SDL_Window* GetWindow() const { return window_; }
    SDL_Renderer* GetRenderer() const { return renderer_; }
    Uint32 GetWindowId() const { return windowId_; }
    const std::string& DumpName() const { return dumpName_; }

    // Fields the driver and the widgets read and write directly.
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Uint32 windowId_;
    // The last mouse position inside the window, in window pixels; z is always 0. Written by the driver.
    glm::vec3 mousePosition_{0.0f, 0.0f, 0.0f};
    // The editor's services, which the window's widgets and functions use.
    EditorContext& context_;
    SerializationManager* serializationManager_;

protected:
    // A list whose widgets CollectUnlisted keeps; every list of a window is registered in its constructor.
    void RegisterList(WidgetList& list);
    // Update, then Draw, for every widget of the list in order. A null entry is a fault of the program: an
    // EditorException of kind "Null Access" with `function` and `detail`.
    void UpdateAndDraw(const WidgetList& list, const double& dt, const char* function, const char* detail);

private:
    std::string dumpName_;
    std::vector<std::unique_ptr<EditorUI>> owned_;
    std::vector<WidgetList*> lists_;
};

} // namespace KestrinEngine
