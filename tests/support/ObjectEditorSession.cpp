// ObjectEditorSession.
#include "support/ObjectEditorSession.h"

#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Properties/ObjectEditor.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace KestrinTest {

using namespace KestrinEngine;

// Drives the object editor through its widgets: objects are made in the engine's space and
// selected, rows are found by name, text or group, and buttons are activated. Open,
// AddThroughChooser and PressDelete end with a Frame, so the editor has run before the next
// lookup. Widget pointers come straight from the editor's lists, so look them up again after an
// action that may rebuild the rows.
GameObject* ObjectEditorSession::MakeObject(const std::vector<std::string>& components, const std::string& name)
{
    GameObject* object = engine_->GetSpace()->AddChild(new GameObject(name));
    for (const std::string& component : components) {
        const ComponentDescriptor* type = FindComponentDescriptor(component);
        // EXPECT is used because ASSERT needs a function returning void; an unknown name fails the
        // test, and the remaining components are still added.
        EXPECT_NE(type, nullptr) << component;
        if (type)
            type->addTo(*object);
    }
    return object;
}

void ObjectEditorSession::Open(GameObject* object)
{
    editor_->Context().selection.Select(object);
    Frame();
}

EditorUI* ObjectEditorSession::Named(const std::string& name) const
{
    return FindWidgetNamed(Rows(), name);
}

// Returns the first match in row order. An empty group matches any group, while a given one tells
// apart buttons with the same text, such as the delete button of each component.
EditorButton* ObjectEditorSession::ButtonWithText(const std::string& text, const std::string& group) const
{
    for (EditorUI* widget : Rows())
        if (widget->Type() == EditorUI::ButtonKind && static_cast<EditorButton*>(widget)->Text() == text &&
            (group.empty() || widget->group_ == group))
            return static_cast<EditorButton*>(widget);
    return nullptr;
}

// The cast is unchecked, so the name must belong to a chooser.
EditorChooserButton* ObjectEditorSession::ComponentChooser() const
{
    return static_cast<EditorChooserButton*>(Named(ObjectEditorNames::AddComponentChooser));
}

EditorChooserButton* ObjectEditorSession::ScriptChooser() const
{
    return static_cast<EditorChooserButton*>(Named(ObjectEditorNames::AddLuaChooser));
}

std::vector<std::string> ObjectEditorSession::SectionHeaders() const
{
    std::vector<std::string> headers;
    // The kind is tested as well as the header flag, because the cast to a button depends on it.
    for (EditorUI* widget : Rows())
        if (widget->sectionHeader_ && widget->Type() == EditorUI::ButtonKind)
            headers.push_back(static_cast<EditorButton*>(widget)->Text());
    return headers;
}

std::vector<std::string> ObjectEditorSession::Options(const EditorChooserButton& chooser)
{
    std::vector<std::string> texts;
    for (const auto& option : chooser.options_)
        texts.push_back(option->text);
    return texts;
}

// Keeps the order of Options, so the same index in both lists means the same option.
std::vector<int> ObjectEditorSession::OptionColours(const EditorChooserButton& chooser)
{
    std::vector<int> colours;
    for (const auto& option : chooser.options_)
        colours.push_back(option->colour);
    return colours;
}

// An empty type presses the button with the chooser's options cleared. A failed ASSERT leaves only
// this function, and the calling test goes on.
void ObjectEditorSession::AddThroughChooser(const std::string& type)
{
    EditorChooserButton* chooser = ComponentChooser();
    ASSERT_NE(chooser, nullptr);
    if (!type.empty()) {
        chooser->SelectOption(false, type);
        // Reading the selection back catches a type that is not among the options before the
        // button is pressed.
        ASSERT_EQ(chooser->GetSelectedText(), type) << "the chooser does not offer it";
    } else {
        chooser->ClearOptions();
    }
    EditorButton* button = ButtonWithText("Add Component");
    ASSERT_NE(button, nullptr);
    button->Activate();
    Frame();
}

void ObjectEditorSession::PressDelete(const std::string& type)
{
    // The component's type serves as the group that picks its own delete button.
    EditorButton* button = ButtonWithText("Delete Component", type);
    ASSERT_NE(button, nullptr) << type;
    button->Activate();
    Frame();
}

// Returns the lines of one colour in the reverse of the window's list order. Each line is cast to
// a text widget without a check.
std::vector<std::string> ObjectEditorSession::MessageLines(int colour) const
{
    std::vector<std::string> lines;
    const WidgetList& shown = editor_->Context().messageWindow->Lines();
    for (auto line = shown.rbegin(); line != shown.rend(); ++line) {
        const auto* text = static_cast<const EditorText*>(*line);
        if (text->Colour() == colour)
            lines.push_back(text->Text());
    }
    return lines;
}

void ObjectEditorSession::ClearLevelDirty() const
{
    editor_->Context().serialization->Find(SerializerNames::Level)->SetDirty(false);
}

bool ObjectEditorSession::LevelDirty() const
{
    return editor_->Context().serialization->IsDirty(SerializerNames::Level);
}

void ObjectEditorSession::SetPropertiesWidth(int width)
{
    int oldWidth = 0;
    int height = 0;
    // SDL sets both dimensions together, so the current height is read first and passed back
    // unchanged.
    SDL_GetWindowSize(Window(), &oldWidth, &height);
    SDL_SetWindowSize(Window(), width, height);
    // Checks that the properties panel has taken the new width before a test relies on it.
    ASSERT_EQ(Properties().Width(), width);
}

// During a rebuild the pending list is the one to look at; otherwise it is the list in place.
const WidgetList& ObjectEditorSession::Next() const
{
    return Properties().rebuildProperties_ ? Properties().pendingPropertiesList_ : Properties().propertiesList_;
}

// The group must match exactly here, so an empty one finds only labels without a group.
EditorText* ObjectEditorSession::Label(const std::string& group, const std::string& text) const
{
    return static_cast<EditorText*>(Find([&](const EditorUI& w) {
        return w.Type() == EditorUI::TextKind && w.group_ == group && static_cast<const EditorText&>(w).Text() == text;
    }));
}

EditorUI* ObjectEditorSession::Value(const std::string& group, const std::string& member) const
{
    return Find([&](const EditorUI& w) { return w.group_ == group && w.GetName() == member; });
}

// Gives null both when there is no such member and when its widget is not a text input.
EditorTextInput* ObjectEditorSession::Box(const std::string& group, const std::string& member) const
{
    EditorUI* value = Value(group, member);
    return value && value->Type() == EditorUI::TextInputKind ? static_cast<EditorTextInput*>(value) : nullptr;
}

std::vector<std::string> ObjectEditorSession::LabelTexts(const WidgetList& rows)
{
    std::vector<std::string> texts;
    // Only texts without a name count as labels; a named one can be a member's value, as Value
    // finds it.
    for (const EditorUI* widget : rows)
        if (widget->Type() == EditorUI::TextKind && widget->GetName().empty())
            texts.push_back(static_cast<const EditorText*>(widget)->Text());
    return texts;
}

// Keeps each widget's address with its row and position, so comparing two results shows whether
// widgets were kept, moved or replaced.
std::vector<ObjectEditorSession::Placement> ObjectEditorSession::Placements(const WidgetList& list) const
{
    std::vector<Placement> placements;
    for (const EditorUI* widget : list)
        placements.push_back({widget, widget->row_, widget->Position().x, widget->Position().y});
    return placements;
}

} // namespace KestrinTest
