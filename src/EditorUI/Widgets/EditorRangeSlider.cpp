// Range sliders.
#include "EditorUI/Widgets/EditorRangeSlider.h"

#include "EditorUI/MemberEditing/NumberText.h"
#include "EditorUI/MemberEditing/RowMembers.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorFocus.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/WidgetInput.h"
#include "Platform/Json/JsonValue.h"

#include <algorithm>
#include <cmath>

namespace KestrinEngine {

// Lets the user drag a knob along a rail to set a number, shown as text in the label area to the
// left. Update lays out the knob from the current value, follows the mouse during a drag and sends
// each new value through SetValue and then ApplyValue. Draw relies on the knob offset and sizes
// that Update left behind. The rail takes whatever width the label does not.
EditorRangeSlider::EditorRangeSlider(SDL_Renderer* renderer, WidgetServices& services)
    : EditorUI(services, renderer, RangeSliderKind)
{
    backTexture_ = services_.pictures.GetTexture("SliderBackground.png", renderer_);
    knobTexture_ = services_.pictures.GetTexture("Slider.png", renderer_);
    railTexture_ = services_.pictures.GetTexture("SliderRail.png", renderer_);
    textBackTexture_ = services_.pictures.GetTexture("SliderTextBackground.png", renderer_);
    railLength_ = static_cast<int>(size_.x - static_cast<float>(labelWidth_));
    // Whole-number division comes first: a height of 30 gives 30 / 4 = 7, times 3, so a knob 21
    // high.
    knobSize_ =
        glm::vec2(static_cast<float>(railLength_ / 20), static_cast<float>((static_cast<int>(size_.y) / 4) * 3));
}

EditorRangeSlider::~EditorRangeSlider()
{
    // The value text is rendered for this slider alone and is destroyed with it; the pictures come
    // from the shared resource service and are left to it.
    if (textTexture_)
        SDL_DestroyTexture(textTexture_);
}

void EditorRangeSlider::SetValue(float value)
{
    // Whole-number sliders cut towards zero, 2.9 to 2 and -2.9 to -2; the range limits belong to
    // the other branch.
    if (integer_)
        value_ = std::trunc(value);
    else
        value_ = std::min(std::max(value, minimum_), maximum_);
    valueText_ = FormatNumberText(value_);
    // Without the editor font the slider is drawn without its value text.
    RenderFittedText(renderer_, valueText_, valueText_, EditorColours::White, size_.x, size_.y, textTexture_,
                     pointSize_, advance_, fontHeight_);
}

float EditorRangeSlider::Fraction() const
{
    const float range = maximum_ - minimum_;
    // Written as a negation so that a NaN range is caught along with an empty or reversed one,
    // before the division.
    if (!(range > 0.0f))
        return 0.0f;
    // With a range of -10 to 10, the value 5 gives 15 / 20 = 0.75.
    return (value_ - minimum_) / range;
}

void EditorRangeSlider::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (hidden_)
        return;
    const int x0 = static_cast<int>(position_.x);
    const int y0 = static_cast<int>(position_.y);
    const int height = static_cast<int>(size_.y);
    const auto at = [](int value) { return static_cast<float>(value); };
    DrawTexture(renderer, backTexture_, at(x0 + labelWidth_), at(y0), at(railLength_), at(height));
    DrawTexture(renderer, railTexture_, at(x0 + labelWidth_),
                at(y0 + static_cast<int>(size_.y / 2.0f) - static_cast<int>(size_.y / 10.0f)), at(railLength_),
                at(height / 5));
    DrawTexture(renderer, knobTexture_, at(static_cast<int>(at(x0) + knobOffset_.x)),
                at(static_cast<int>(at(y0) + knobOffset_.y)), at(railLength_ / 20), at(static_cast<int>(knobSize_.y)));
    const int leftWidth = static_cast<int>(size_.x - at(railLength_));
    DrawTexture(renderer, textBackTexture_, at(x0), at(y0), at(leftWidth), at(height));
    // The text is taken as one advance per character, which is enough to centre it in the label
    // area.
    const int textWidth = advance_ * static_cast<int>(valueText_.size());
    DrawTexture(renderer, textTexture_, at(x0 + leftWidth / 2 - textWidth / 2),
                at(y0 + static_cast<int>(size_.y / 2.0f) - fontHeight_ / 2), at(textWidth), at(fontHeight_));
}

void EditorRangeSlider::Update(SDL_Window* window, const double&)
{
    if (hidden_)
        return;
    const Press press = TrackPress(window);

    const float knobWidth = static_cast<float>(railLength_ / 20);
    knobSize_ = glm::vec2(knobWidth, static_cast<float>((static_cast<int>(size_.y) / 4) * 3));
    railLength_ = static_cast<int>(size_.x - static_cast<float>(labelWidth_));
    const auto rail = static_cast<float>(railLength_);
    // Centres the knob on the value: with a rail of 200, a label of 60 and a knob 10 wide,
    // fraction 0.5 gives 100 + 60 - 5 = 155.
    knobOffset_.x =
        Fraction() * rail + static_cast<float>(labelWidth_) - static_cast<float>(static_cast<int>(knobWidth / 2.0f));
    knobOffset_.y = static_cast<float>(static_cast<int>(size_.y / 2.0f) - static_cast<int>(knobSize_.y / 2.0f));

    // Only a press that begins on the knob starts a drag. The offset must be current by now, as it
    // places the area tested; once started, the drag goes on when the mouse leaves the knob.
    if (press.started &&
        IsMouseOverRect(window, position_.x + knobOffset_.x, position_.y + knobOffset_.y, knobSize_.x, knobSize_.y))
        dragging_ = true;
    if (!dragging_)
        return;

    const float mouseX = services_.input.WindowMouse(window).x;
    // Beyond either end of the rail the mouse counts as being at that end.
    const float x =
        std::min(std::max(mouseX - (position_.x + static_cast<float>(labelWidth_)), 0.0f), std::max(rail, 0.0f));
    // Replaces the offset derived from the old value, so the knob is drawn under the mouse in the
    // same frame.
    knobOffset_.x = static_cast<float>(labelWidth_) + x - knobWidth / 2.0f;
    // A rail without length (a slider narrower than its label) leaves the value at the minimum.
    const float fraction = rail > 0.0f ? x / rail : 0.0f;
    // With a range of -10 to 10 and a rail of 200, x = 150 gives -10 + 0.75 * 20 = 5.
    SetValue(minimum_ + fraction * (maximum_ - minimum_));
    // The drag ends only after the value was taken, so the position at release is still stored
    // below.
    if (press.released)
        dragging_ = false;
    ApplyValue();
}

// Nothing to do here, since Update works out the rail and knob from the slider's size.
void EditorRangeSlider::Resize(SDL_Renderer*)
{
}

void EditorRangeSlider::Describe(Platform::JsonValue& entry) const
{
    entry["text"] = valueText_;
    entry["minimum"] = static_cast<double>(minimum_);
    entry["maximum"] = static_cast<double>(maximum_);
    entry["dragging"] = dragging_;
}

// Called for every frame of a drag; SetValue alone changes the slider and its text but leaves the
// script property as it is.
void EditorRangeSlider::ApplyValue()
{
    StoreIntoScriptProperty(*this, static_cast<double>(value_));
}

} // namespace KestrinEngine
