// The "Quick Bar": the current kit's archetypes as a grid of buttons that are dragged into the game view.
// The window keeps the kit it shows; a kit change asked for from inside its own buttons waits for the next
// frame (ShowAtNextFrame).
//
// Its widgets, in order: the kit's name, "<", "Kit Delete" and ">" (units of a 24th of the width), then one
// button per archetype in a grid of ten columns right of them. An archetype button activates when a press on
// it is released away from it: its function then decides by the mouse what the drag meant (a copy of the
// archetype in the game view, the archetype out of the kit over "Kit Delete", two buttons swapped).
#pragma once

#include "EditorUI/Widgets/EditorWindow.h"

#include <string>

namespace KestrinEngine {

class EditorButton;
class Kit;

class EditorQuickWindow : public EditorWindow {
public:
    EditorQuickWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context);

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

    // Appends the button of the archetype `name` at grid place `counter` (then counted up): its picture the
    // editor picture `image`, its text the name's first 12 characters when `showName`.
    void AddArchetypeButton(int& counter, ActivateFunction function, bool showName, const std::string& image,
                            const std::string& name);
    // Puts an archetype button on grid place `index` (ten to a row; from the 30th on, the third row again).
    void PlaceInGrid(EditorUI& button, int index) const;

    // The name of the "Kit Delete" button, by which the drag functions know it.
    static constexpr const char* DeleteTargetName = "Delete9d9b21kk9v9fkfndkf";
    // The longest part of an archetype's name its button shows.
    static constexpr std::size_t ButtonTextLength = 12;

private:
    SDL_Texture* background_; // the editor's texture cache owns it
    WidgetList widgets_;
    Kit* currentKit_ = nullptr;
    bool rebuildPending_ = false;
    Kit* pendingKit_ = nullptr;
};

} // namespace KestrinEngine
