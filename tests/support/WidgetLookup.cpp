// WidgetLookup.
#include "support/WidgetLookup.h"

#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"

namespace KestrinTest {

using namespace KestrinEngine;

std::string ShownText(const EditorUI& widget)
{
    // The kind alone decides the cast, with no runtime check, so each kind must belong to the
    // class it is cast to. Other kinds show an empty text, which means that a search for an empty
    // text matches them too.
    switch (widget.Type()) {
    case EditorUI::ButtonKind: return static_cast<const EditorButton&>(widget).Text();
    case EditorUI::TextKind: return static_cast<const EditorText&>(widget).Text();
    case EditorUI::TextInputKind: return static_cast<const EditorTextInput&>(widget).GetText();
    case EditorUI::ChooserButtonKind: return static_cast<const EditorChooserButton&>(widget).GetSelectedText();
    default: return {};
    }
}

std::vector<std::string> ShownTexts(const WidgetList& list, std::size_t first)
{
    std::vector<std::string> texts;
    // Entries are read without a null check, unlike in the two searches below, so the range must
    // hold no null. A start at or past the end gives an empty result.
    for (std::size_t i = first; i < list.size(); ++i)
        texts.push_back(ShownText(*list[i]));
    return texts;
}

EditorUI* FindShowing(const WidgetList& list, const std::string& text, std::size_t skip)
{
    for (EditorUI* widget : list)
        if (widget != nullptr && ShownText(*widget) == text && skip-- == 0)
            return widget;
    return nullptr;
}

EditorUI* FindNamed(const WidgetList& list, int kind, const std::string& name)
{
    // The kind is compared along with the name, so a widget of another kind with the same name is
    // passed over.
    for (EditorUI* widget : list)
        if (widget != nullptr && widget->Type() == kind && widget->GetName() == name)
            return widget;
    return nullptr;
}

const EditorText* NewestLine(const DriverContext& context)
{
    const WidgetList& lines = context.messageWindow->Lines();
    // The newest line is expected at the front of the list, and the cast relies on the lines being
    // EditorText widgets.
    return lines.empty() ? nullptr : static_cast<const EditorText*>(lines.front());
}

} // namespace KestrinTest
