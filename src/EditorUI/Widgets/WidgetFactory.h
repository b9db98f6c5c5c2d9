// Makes the editor's buttons and labels for a renderer: placed at (x, y) plus the widget's offset, sized,
// with their text. The caller hands each to the window that shows it (EditorWindow::Adopt).
#pragma once

#include "EditorUI/Widgets/EditorActivation.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace KestrinEngine {

class EditorButton;
class EditorText;
struct WidgetServices;

class WidgetFactory {
public:
    explicit WidgetFactory(WidgetServices& services) : services_(services) { }

    // A button's state pictures come from the normal or the selected set.
    std::unique_ptr<EditorButton> CreateButton(SDL_Renderer* renderer, int x, int y, int w, int h,
                                               ActivateFunction function, bool selectedSet, bool releaseOutside,
                                               const std::string& text) const;
    std::unique_ptr<EditorText> CreateText(SDL_Renderer* renderer, const std::string& text, int x, int y, int w, int h,
                                           int colour) const;

private:
    WidgetServices& services_;
};

} // namespace KestrinEngine
