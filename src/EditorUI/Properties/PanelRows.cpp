// Widgets placed in the rows of a properties-window panel.
#include "EditorUI/Properties/PanelRows.h"

#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorContext.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"

namespace KestrinEngine {

PanelRows::PanelRows(EditorPropertiesWindow& window, WidgetList& list)
    : window_(window)
    , list_(list)
    , width_(window.Width())
{
}

template <class Widget>
Widget* PanelRows::Place(std::unique_ptr<Widget> widget, int row)
{
    widget->row_ = row;
    Widget* placed = window_.Adopt(std::move(widget));
    list_.push_back(placed);
    return placed;
}

EditorText* PanelRows::Label(const std::string& text, int x, int row, int w)
{
    return Place(window_.context_.widgets.CreateText(window_.GetRenderer(), text, x, EditorUI::RowHeight * row, w,
                                                     EditorUI::RowHeight, EditorColours::White),
                 row);
}

void PanelRows::Heading(const std::string& title, std::initializer_list<const char*> hints, int& row)
{
    Label(title, 0, row, width_ / 2);
    row += 2;
    for (const char* hint : hints)
        Label(hint, 0, row++, width_);
}

EditorButton* PanelRows::Button(const std::string& text, int x, int row, int w, ActivateFunction function,
                                bool releaseOutside, int h)
{
    return Place(window_.context_.widgets.CreateButton(window_.GetRenderer(), x, EditorUI::RowHeight * row, w, h,
                                                       function, false, releaseOutside, text),
                 row);
}

EditorChooserButton* PanelRows::Chooser(const std::string& name, int x, int row, int w, ActivateFunction function,
                                        const std::vector<std::string>& options)
{
    auto chooser =
        std::make_unique<EditorChooserButton>(window_.GetRenderer(), window_.context_.widgetServices, false, true);
    chooser->SetName(name);
    chooser->SetPosition(x, EditorUI::RowHeight * row);
    chooser->SetSize(w, EditorUI::RowHeight);
    chooser->activateFunction_ = function;
    for (const std::string& option : options)
        chooser->AddOption(option, EditorColours::White);
    return Place(std::move(chooser), row);
}

EditorTextInput* PanelRows::TextBox(const std::string& name, int x, int row, int w, bool number,
                                    ActivateFunction function)
{
    auto box = std::make_unique<EditorTextInput>(window_.GetRenderer(), window_.context_.widgetServices, 1);
    box->SetRejects(number, number);
    box->SetName(name);
    box->SetPosition(x, EditorUI::RowHeight * row);
    box->SetSize(w, EditorUI::RowHeight);
    box->activateFunction_ = function;
    return Place(std::move(box), row);
}

} // namespace KestrinEngine
