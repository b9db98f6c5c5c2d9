// EditorFileDropIn: an area that receives a file dropped on it: the driver's dropped-file name becomes the
// file's name and the area's function is called.
#pragma once

#include "EditorUI/Widgets/EditorUI.h"

#include <string>

namespace KestrinEngine {

class EditorFileDropIn : public EditorUI {
public:
    // File drop-ins have a kind code of their own, beside the codes of the other widgets.
    static constexpr int FileDropInKind = 9;

    EditorFileDropIn(SDL_Renderer* renderer, WidgetServices& services);

    // A file dropped while the mouse is over the area.
    void DropFile(SDL_Window* window, const std::string& path);

    void Draw(SDL_Window* window, SDL_Renderer* renderer) override;
    void Update(SDL_Window* window, const double& dt) override;
    void Resize(SDL_Renderer* renderer) override;
    const char* TypeName() const override { return "EditorFileDropIn"; }

    ActivateFunction activateFunction_ = nullptr;
};

} // namespace KestrinEngine
