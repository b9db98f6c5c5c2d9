// What the console needs to draw itself over the picture: text and a filled box in screen pixels (origin at
// the bottom left). The main camera component implements it with its screen text and screen projection.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace KestrinEngine {

class ConsoleScreen {
public:
    virtual ~ConsoleScreen() = default;
    // The screen's width and height in pixels.
    virtual glm::vec2 GetScreenSize() const = 0;
    // Draws `text` with its baseline's left end at (x, y), `scale` pixels high.
    virtual void RenderText(const std::string& text, float x, float y, float scale, const glm::vec4& colour) = 0;
    // Fills the rectangle from `lowerLeft` of `size` pixels in front of the picture.
    virtual void FillRect(const glm::vec2& lowerLeft, const glm::vec2& size, const glm::vec4& colour) = 0;
};

} // namespace KestrinEngine
