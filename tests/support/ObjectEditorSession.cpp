// ObjectEditorSession.
#include "support/ObjectEditorSession.h"

#include "Core/GameObject.h"
#include "EditorUI/EditorButton.h"
#include "EditorUI/EditorChooserButton.h"
#include "EditorUI/EditorColours.h"
#include "Game/ComponentIncludes.h"

#include <algorithm>

namespace KestrinTest {

using namespace KestrinEngine;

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
