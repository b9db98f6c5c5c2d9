// ObjectEditorSession.
#include "support/ObjectEditorSession.h"

#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "EditorUI/EditorButton.h"
#include "EditorUI/EditorChooserButton.h"
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/EditorText.h"
#include "EditorUI/Properties/ObjectEditor.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace KestrinTest {

using namespace KestrinEngine;

GameObject* ObjectEditorSession::MakeObject(const std::vector<std::string>& components, const std::string& name)
{
    GameObject* object = engine_->GetSpace()->AddChild(new GameObject(name));
    for (const std::string& component : components) {
        const ComponentDescriptor* type = FindComponentDescriptor(component);
        EXPECT_NE(type, nullptr) << component;
        if (type)
            type->addTo(*object);
    }
    return object;
}

void ObjectEditorSession::Open(GameObject* object)
{
    editor_->SelectObject(object);
    Frame();
}

EditorUI* ObjectEditorSession::Named(const std::string& name) const
{
    return FindWidgetNamed(Rows(), name);
}

EditorButton* ObjectEditorSession::ButtonWithText(const std::string& text, const std::string& group) const
{
    for (EditorUI* widget : Rows())
        if (widget->Type() == EditorUI::ButtonKind && static_cast<EditorButton*>(widget)->Text() == text &&
            (group.empty() || widget->group_ == group))
            return static_cast<EditorButton*>(widget);
    return nullptr;
}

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

std::vector<int> ObjectEditorSession::OptionColours(const EditorChooserButton& chooser)
{
    std::vector<int> colours;
    for (const auto& option : chooser.options_)
        colours.push_back(option->colour);
    return colours;
}

void ObjectEditorSession::AddThroughChooser(const std::string& type)
{
    EditorChooserButton* chooser = ComponentChooser();
    ASSERT_NE(chooser, nullptr);
    if (!type.empty()) {
        chooser->SelectOption(false, type);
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
    EditorButton* button = ButtonWithText("Delete Component", type);
    ASSERT_NE(button, nullptr) << type;
    button->Activate();
    Frame();
}

std::vector<std::string> ObjectEditorSession::MessageLines(int colour) const
{
    std::vector<std::string> lines;
    const WidgetList& shown = editor_->messageWindow_->Lines();
    for (auto line = shown.rbegin(); line != shown.rend(); ++line) {
        const auto* text = static_cast<const EditorText*>(*line);
        if (text->Colour() == colour)
            lines.push_back(text->Text());
    }
    return lines;
}

void ObjectEditorSession::ClearLevelDirty() const
{
    editor_->GetSerializationManager()->Find(SerializerNames::Level)->SetDirty(false);
}

bool ObjectEditorSession::LevelDirty() const
{
    return editor_->GetSerializationManager()->IsDirty(SerializerNames::Level);
}

void ObjectEditorSession::SetPropertiesWidth(int width)
{
    int oldWidth = 0;
    int height = 0;
    SDL_GetWindowSize(Window(), &oldWidth, &height);
    SDL_SetWindowSize(Window(), width, height);
    ASSERT_EQ(Properties().Width(), width);
}

const WidgetList& ObjectEditorSession::Next() const
{
    return Properties().rebuildProperties_ ? Properties().pendingPropertiesList_ : Properties().propertiesList_;
}

void ObjectEditorSession::ShowObjectEditor()
{
    EditorPropertiesWindow& window = Properties();
    GameObject* object = editor_->selectedObject_;
    ASSERT_NE(object, nullptr);
    const int w = window.Width();
    SDL_Renderer* renderer = window.GetRenderer();
    WidgetList list;
    const auto add = [&](auto widget, int row, bool takesRow) {
        auto* adopted = window.Adopt(std::move(widget));
        adopted->row_ = row;
        adopted->takesRow_ = takesRow;
        list.push_back(adopted);
        return adopted;
    };
    editor_->AddSideBarButtons(list, 25, 2);
    add(editor_->CreateText(renderer, "Object Editor", 0, 100, w / 2, 25, EditorColours::White), 4, true);
    add(editor_->CreateButton(renderer, 0, 125, w / 2, 25, nullptr, false, false, "New Archetype"), 5, false)
        ->SetName("Archetype");
    add(editor_->CreateButton(renderer, w / 2, 125, w / 2, 25, nullptr, false, false, "Overwrite Archetype"), 5, true)
        ->SetName("Overwrite Archetype");
    add(editor_->CreateText(renderer, "Name", 0, 150, w / 4, 25, EditorColours::White), 6, false);
    auto name = std::make_unique<EditorTextInput>(renderer, editor_, 1);
    name->SetPosition(w / 4, 150);
    name->SetSize(3 * (w / 4), 25);
    name->SetValue<std::string>(object->GetName(), 0);
    name->EditObjectName();
    add(std::move(name), 6, true);
    int row = 7;
    ForEachComponentType([&]<typename C>() {
        const std::string type = ComponentTypeName<C>::value;
        const auto& hidden = window.hiddenComponentNames_;
        if (!object->GetComponent<C>() || std::find(hidden.begin(), hidden.end(), type) != hidden.end())
            return;
        auto* header = add(editor_->CreateButton(renderer, 0, 25 * row, (w / 5) * 3, 25, &ToggleComponentVariables<C>,
                                                 false, false, type),
                           row, false);
        header->sectionHeader_ = true;
        header->group_ = type;
        add(editor_->CreateButton(renderer, (w / 5) * 3, 25 * row, (w / 5) * 2, 25, nullptr, false, false,
                                  "Delete Component"),
            row, true)
            ->group_ = type;
        ++row;
    });
    add(editor_->CreateButton(renderer, 0, 25 * row, w / 4, 25, nullptr, false, false, "Add Lua Script"), row, false)
        ->sectionHeader_ = true;
    auto lua = std::make_unique<EditorChooserButton>(renderer, editor_, false, false);
    lua->SetPosition(w / 4, 25 * row);
    lua->SetSize(3 * (w / 4), 25);
    lua->SetName("AddLua");
    add(std::move(lua), row, true);
    ++row;
    add(editor_->CreateButton(renderer, 0, 25 * row, w / 4, 25, nullptr, false, false, "Add Component"), row, false)
        ->sectionHeader_ = true;
    auto chooser = std::make_unique<EditorChooserButton>(renderer, editor_, false, false);
    chooser->SetPosition(w / 4, 25 * row);
    chooser->SetSize(3 * (w / 4), 25);
    chooser->SetName("AddComponentChooserButton");
    add(std::move(chooser), row, true);
    window.rowCount_ = row;
    window.SetPropertiesList(list);
    Frame();
}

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

EditorTextInput* ObjectEditorSession::Box(const std::string& group, const std::string& member) const
{
    EditorUI* value = Value(group, member);
    return value && value->Type() == EditorUI::TextInputKind ? static_cast<EditorTextInput*>(value) : nullptr;
}

std::vector<std::string> ObjectEditorSession::LabelTexts(const WidgetList& rows)
{
    std::vector<std::string> texts;
    for (const EditorUI* widget : rows)
        if (widget->Type() == EditorUI::TextKind)
            texts.push_back(static_cast<const EditorText*>(widget)->Text());
    return texts;
}

std::vector<ObjectEditorSession::Placement> ObjectEditorSession::Placements(const WidgetList& list) const
{
    std::vector<Placement> placements;
    for (const EditorUI* widget : list)
        placements.push_back({widget, widget->row_, widget->Position().x, widget->Position().y});
    return placements;
}

} // namespace KestrinTest
