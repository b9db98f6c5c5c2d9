// EditorRangeSlider: edits a number between a minimum and a maximum by dragging a knob along a rail, with
// the value written at the left. The object editor's range script properties use it; while the knob is
// dragged the value goes to the selected object's scripts every frame.
#pragma once

#include "EditorUI/Widgets/EditorUI.h"

#include <glm/vec2.hpp>

#include <string>

namespace KestrinEngine {

class EditorRangeSlider : public EditorUI {
public:
    EditorRangeSlider(SDL_Renderer* renderer, WidgetServices& services);
    ~EditorRangeSlider() override;

    // Shows the value held within the range (truncated to a whole number for an integer slider).
    void SetValue(float value);
    float GetValue() const { return value_; }

    void Draw(SDL_Window* window, SDL_Renderer* renderer) override;
    void Update(SDL_Window* window, const double& dt) override;
    void Resize(SDL_Renderer* renderer) override;
    const char* TypeName() const override { return "EditorRangeSlider"; }
    void Describe(Platform::JsonValue& entry) const override;
    // The write-through: the value into the selected object's scripts named like the group.
    void ApplyValue();

    float maximum_ = 0.0f;
    float minimum_ = 0.0f;
    float value_ = 0.0f;
    bool integer_ = false;
    bool dragging_ = false;
    int pointSize_ = 0;
    int advance_ = 0;
    int fontHeight_ = 0;
    int railLength_ = 0;
    int labelWidth_ = 100;
    std::string valueText_;
    SDL_Texture* backTexture_ = nullptr;
    SDL_Texture* knobTexture_ = nullptr;
    SDL_Texture* railTexture_ = nullptr;
    SDL_Texture* textBackTexture_ = nullptr;
    SDL_Texture* textTexture_ = nullptr;
    glm::vec2 knobOffset_{0.0f, 0.0f};
    glm::vec2 knobSize_{0.0f, 0.0f};

private:
    // Where the value lies on the rail, 0 to 1; 0 for a range without width.
    float Fraction() const;
};

} // namespace KestrinEngine
