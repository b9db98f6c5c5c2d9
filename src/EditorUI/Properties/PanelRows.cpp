// Widgets placed in the rows of a properties-window panel.
#include "EditorUI/Properties/PanelRows.h"

#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorTextInput.h"

namespace KestrinEngine {

// Row numbers are turned into pixel positions here, and the builder makes, adopts and lists each
// widget. Apart from Heading, these methods do not advance a row, so the caller counts and may put
// several widgets side by side by repeating a number.
PanelRows::PanelRows(EditorPropertiesWindow& window, WidgetList& list) : builder_(window, list)
{
}

EditorText* PanelRows::Label(const std::string& text, int x, int row, int w)
{
    return builder_.Label(text, x, EditorUI::RowHeight * row, w, EditorUI::RowHeight, row);
}

// With `row` at 3 and two hints, the title stands on 3, the hints on 5 and 6, and `row` leaves as
// 7. Without hints it leaves as 5.
void PanelRows::Heading(const std::string& title, std::initializer_list<const char*> hints, int& row)
{
    Label(title, 0, row, Width() / 2);
    row += 2;
    for (const char* hint : hints)
        Label(hint, 0, row++, Width());
}

EditorButton* PanelRows::Button(const std::string& text, int x, int row, int w, ActivateFunction function,
                                bool releaseOutside, int h)
{
    // A greater `h` makes the button reach into the rows below, which the caller must then leave
    // free.
    return builder_.Button(text, function, x, EditorUI::RowHeight * row, w, h, row, releaseOutside);
}

EditorChooserButton* PanelRows::Chooser(const std::string& name, int x, int row, int w, ActivateFunction function,
                                        const std::vector<std::string>& options)
{
    EditorChooserButton* chooser = builder_.Chooser(true, x, EditorUI::RowHeight * row, w, EditorUI::RowHeight, row);
    chooser->SetName(name);
    chooser->activateFunction_ = function;
    for (const std::string& option : options)
        chooser->AddOption(option, EditorColours::White);
    return chooser;
}

EditorTextInput* PanelRows::TextBox(const std::string& name, int x, int row, int w, bool number,
                                    ActivateFunction function)
{
    EditorTextInput* box = builder_.TextBox(name, x, EditorUI::RowHeight * row, w, EditorUI::RowHeight, row);
    // One flag drives both filters and replaces the builder's setting, which has them off.
    box->SetRejects(number, number);
    box->activateFunction_ = function;
    return box;
}

} // namespace KestrinEngine
