// The rows of a properties window list.
#include "EditorUI/Properties/PropertiesListBuilder.h"

#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorContext.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"

namespace KestrinEngine {

// Each public maker configures a widget and ends in Append, the one place where a widget gets its
// row, its owner and its place in the list. The window and the list are held by reference and must
// outlive the builder. The window's size is read once here, so a builder kept across a resize
// still lays out for the old size.
PropertiesListBuilder::PropertiesListBuilder(EditorPropertiesWindow& window, WidgetList& list)
    : window_(window)
    , context_(window.context_)
    , list_(list)
{
    SDL_GetWindowSize(window.GetWindow(), &width_, &height_);
}

// Ownership moves to the window, while the list and the caller get the plain pointer Adopt
// returns. The row is set first because `widget` is given away by the next step.
template <class Widget>
Widget* PropertiesListBuilder::Append(std::unique_ptr<Widget> widget, int row)
{
    widget->row_ = row;
    Widget* shown = window_.Adopt(std::move(widget));
    list_.push_back(shown);
    return shown;
}

EditorText* PropertiesListBuilder::Label(const std::string& text, int x, int y, int w, int h, int row)
{
    return Append(context_.widgets.CreateText(window_.GetRenderer(), text, x, y, w, h, EditorColours::White), row);
}

EditorButton* PropertiesListBuilder::Button(const std::string& text, ActivateFunction function, int x, int y, int w,
                                            int h, int row, bool releaseOutside)
{
    return Append(
        context_.widgets.CreateButton(window_.GetRenderer(), x, y, w, h, function, false, releaseOutside, text), row);
}

EditorTextInput* PropertiesListBuilder::TextBox(const std::string& name, int x, int y, int w, int h, int row)
{
    auto box = std::make_unique<EditorTextInput>(window_.GetRenderer(), context_, 1);
    // All settings are made before Append, which takes the box away from this function.
    box->SetRejects(false, false);
    box->SetPosition(x, y);
    box->SetSize(w, h);
    box->SetName(name);
    return Append(std::move(box), row);
}

EditorChooserButton* PropertiesListBuilder::Chooser(bool refreshOnSelect, int x, int y, int w, int h, int row)
{
    // The third argument is the sound-cue list, off here; the last decides whether a pick
    // refreshes the window.
    auto chooser = std::make_unique<EditorChooserButton>(window_.GetRenderer(), context_, false, refreshOnSelect);
    chooser->SetPosition(x, y);
    chooser->SetSize(w, h);
    return Append(std::move(chooser), row);
}

} // namespace KestrinEngine
