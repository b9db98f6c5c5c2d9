// Where a value widget's edit lands. StoreIntoRowMember is the one body of every member row's write (text
// boxes, check boxes, sound-cue choosers): it acts only for a widget that holds a member entry (a component
// member row), on that member of the selected object's component of the entry's type, marking the object's
// category (its level, or the archetypes for a prototype) dirty when the member took the value and showing in
// red why the component refused it, when it says. StoreIntoScriptProperty is the script side of every value
// widget.
#pragma once

#include "Core/GameObject.h"
#include "Core/MemberEntry.h"
#include "Core/MemberValue.h"
#include "EditorUI/MemberEditing/ScriptProperties.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorMessageLines.h"
#include "EditorUI/Widgets/EditorSaveMarks.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/EditorUI.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <concepts>
#include <string>

namespace KestrinEngine {

// store(member, component, refusal) writes the widget's value into the member of the component and answers
// whether it did.
template <typename Store>
requires std::invocable<Store&, const MemberEntry&, void*, std::string&>
void StoreIntoRowMember(const EditorUI& widget, Store&& store)
{
    const MemberEntry* member = widget.GetMember();
    GameObject* object = widget.Services().selection.Get();
    void* component = member && object ? member->In(*object) : nullptr;
    if (!component)
        return;
    std::string refusal;
    if (store(*member, component, refusal))
        widget.Services().saves.MarkEdited(object);
    else if (!refusal.empty())
        widget.Services().messages.Push(EditorColours::Red, "Error: " + refusal);
}

// The value as an edit of the widget's member, when the member is of the value's kind.
inline void StoreIntoRowMember(const EditorUI& widget, const MemberValue& value)
{
    StoreIntoRowMember(widget, [&](const MemberEntry& member, void* component, std::string& refusal) {
        return member.kind == KindOf(value) && member.Edit(component, value, refusal);
    });
}

// The value into the property of the selected object's scripts that a script property row stands for; the
// level is marked dirty when a script took it. Answers whether one did.
template <typename V>
bool StoreIntoScriptProperty(const EditorUI& widget, const V& value)
{
    GameObject* object = widget.Services().selection.Get();
    if (widget.GetEditTarget() != EditTarget::ScriptProperty || !object)
        return false;
    if (SetScriptProperty(*object, widget.group_, widget.GetName(), value) == 0)
        return false;
    widget.Services().saves.MarkEdited(object);
    return true;
}

} // namespace KestrinEngine
