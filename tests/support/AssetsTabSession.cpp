// AssetsTabSession.
#include "support/AssetsTabSession.h"

#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorText.h"

namespace KestrinTest {

using namespace KestrinEngine;

// The panel function only gets the editor's context; the frame has to follow before Labels,
// ButtonsOfGroup or ButtonWithText read the list.
void AssetsTabSession::Show(ActivateFunction show)
{
    show(editor_->Context());
    RunFrame();
}

std::vector<std::pair<std::string, int>> AssetsTabSession::Labels() const
{
    std::vector<std::pair<std::string, int>> labels;
    // The list mixes kinds of widget, so the Type test is what makes the static_cast below it
    // valid.
    for (EditorUI* widget : Properties().importList_)
        if (widget->Type() == EditorUI::TextKind)
            labels.emplace_back(static_cast<EditorText*>(widget)->Text(), widget->row_);
    return labels;
}

std::vector<EditorButton*> AssetsTabSession::ButtonsOfGroup(const std::string& group) const
{
    std::vector<EditorButton*> buttons;
    for (EditorUI* widget : Properties().importList_)
        if (widget->Type() == EditorUI::ButtonKind && widget->GetGroup() == group)
            buttons.push_back(static_cast<EditorButton*>(widget));
    return buttons;
}

EditorButton* AssetsTabSession::ButtonWithText(const std::string& text) const
{
    // The kind is tested first and && stops there, so Text is not asked of a widget that is no
    // EditorButton.
    for (EditorUI* widget : Properties().importList_)
        if (widget->Type() == EditorUI::ButtonKind && static_cast<EditorButton*>(widget)->Text() == text)
            return static_cast<EditorButton*>(widget);
    return nullptr;
}

std::string AssetsTabSession::NewestLine() const
{
    // New lines stand at the front of the list. The cast has no Type test, so it relies on the
    // line being an EditorText.
    const WidgetList& lines = editor_->Context().messageWindow->Lines();
    return lines.empty() ? std::string() : static_cast<const EditorText*>(lines.front())->Text();
}

} // namespace KestrinTest
