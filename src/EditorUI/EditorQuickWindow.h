// The "Quick Bar": the current kit's archetypes as a grid of buttons that are dragged into the game view.
// The window keeps the kit it shows; a kit change asked for from inside its own buttons waits for the next
// frame (ShowAtNextFrame).
#pragma once

#include "EditorUI/EditorWindow.h"

namespace KestrinEngine {

class Kit;

class EditorQuickWindow : public EditorWindow {
public:
    EditorQuickWindow(SDL_Window* window, SDL_Renderer* renderer, EditorEngine* editor);

    void Update(const double& dt) override;
    std::vector<const WidgetList*> ShownLists() const override { return {&widgets_}; }

    // Shows the kit; a null kit is a fault of the program (EditorException "Null Access").
    void SetCurrentKit(Kit* kit);
    // Shows the kit at the next frame.
    void ShowAtNextFrame(Kit* kit);
    // Lays every widget out again and shows the current kit again.
    void Refresh();

    Kit* GetCurrentKit() const { return currentKit_; }
    const WidgetList& Widgets() const { return widgets_; }

private:
    SDL_Texture* background_; // the editor's texture cache owns it
    WidgetList widgets_;
    Kit* currentKit_ = nullptr;
    bool rebuildPending_ = false;
    Kit* pendingKit_ = nullptr;
};

} // namespace KestrinEngine
