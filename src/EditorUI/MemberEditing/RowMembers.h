// Where a value widget's edit lands. StoreIntoRowMember is the one body of the member setter families (text
// boxes, check boxes, sound-cue choosers): it acts only for a widget that is a member row of component type C,
// on the selected object's C, for the registered members of the kind named like the widget, marking the
// object's category (its level, or the archetypes for a prototype) dirty for each store.
// StoreIntoScriptProperty is the script side of every value widget.
#pragma once

#include "Core/GameObject.h"
#include "Core/MemberRegistry.h"
#include "EditorUI/MemberEditing/ScriptProperties.h"
#include "EditorUI/Widgets/EditorSaveMarks.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/EditorUI.h"
#include "Game/ComponentList.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

namespace KestrinEngine {

// store(component, node) writes the widget's value into the node's member and answers whether it did.
template <typename C, VariableKind Kind, typename Store>
void StoreIntoRowMember(const EditorUI& widget, Store&& store)
{
    if (widget.GetEditTarget() != EditTarget::ComponentMember || widget.group_ != ComponentTypeName<C>::value)
        return;
    GameObject* object = widget.Services().selection.Get();
    C* component = object ? object->template GetComponent<C>() : nullptr;
    if (!component)
        return;
    const std::string name = widget.GetName();
    SerializationManager* serializers = widget.GetSerializationManager();
    for (const auto* node = SerializedMemberList<C, Kind>::head; node; node = node->next)
        if (node->name == name && store(*component, *node) && serializers)
            serializers->MarkDirty(widget.Services().saves.CategoryOf(object));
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
    if (SerializationManager* serializers = widget.GetSerializationManager())
        serializers->MarkDirty(widget.Services().saves.CategoryOf(object));
    return true;
}

} // namespace KestrinEngine
