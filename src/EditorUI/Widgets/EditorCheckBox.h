// EditorCheckBox: a box that shows and edits a yes/no value: a bool member of the selected object's
// component (the object editor's bool rows), a boolean script property, or, through its function, anything
// else (the Space tab's lock boxes). It toggles on the press itself and writes the new state at once.
#pragma once

#include "EditorUI/Widgets/EditorUI.h"

#include <array>

namespace KestrinEngine {

class EditorCheckBox : public EditorUI {
public:
    // The mark drawn when ticked.
    enum Style : int {
        CheckMark = 0,
        Cross = 1,
        Lock = 2,
    };

    EditorCheckBox(SDL_Renderer* renderer, WidgetServices& services, int style);

    void Draw(SDL_Window* window, SDL_Renderer* renderer) override;
    void Update(SDL_Window* window, const double& dt) override;
    void Resize(SDL_Renderer* renderer) override;
    const char* TypeName() const override { return "EditorCheckBox"; }
    void Describe(Platform::JsonValue& entry) const override;
    // Copies name, group, id and tag into the driver's activation fields and calls the function.
    void Activate() override;

    // The write-through after a toggle: with a function, the function (activation id 1 when ticked, else 0);
    // without, the bool member this box is the row of, then the object's scripts.
    void ApplyValue();

    ActivateFunction activateFunction_ = nullptr;
    bool ticked_ = false;
    int style_;
    SDL_Texture* backTexture_ = nullptr;
    std::array<SDL_Texture*, 3> markTextures_{};
};

} // namespace KestrinEngine
