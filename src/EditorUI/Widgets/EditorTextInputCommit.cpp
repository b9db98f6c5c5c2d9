// The commit of a text box: its function, the member its row holds (when the selected object has a
// component of the member's type), the object's name and the object's scripts.
#include "EditorUI/Widgets/EditorTextInput.h"

#include "Core/GameObject.h"
#include "Core/MemberEntry.h"
#include "Core/MemberValue.h"
#include "EditorUI/MemberEditing/RowMembers.h"
#include "EditorUI/MemberEditing/ScriptProperties.h"
#include "EditorUI/MemberEditing/TextMemberStores.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "Scripting/LuaComponent.h"

#include <algorithm>
#include <string>

namespace KestrinEngine {

void EditorTextInput::PropertiesUpdate()
{
    // A function that rebuilds the list holding this box leaves the box alive until the end of the frame
    // (its window deletes unlisted widgets only then), so the commit goes on with it.
    Activate();
    if (services_.selection.Get()) {
        CommitToMembers();
        CommitToScripts();
    }
    // A member that took another number than the text (a whole number from 12.7, a count of at least 1, an
    // index its component refused), or a held number that did, is shown what it holds.
    ShowHeldNumbers(true);
    // What the user changed is committed now: a later commit writes only what is changed after this one, so
    // a value set meanwhile by other means (a key, a drag, undo) is never overwritten by this text again.
    for (auto& slot : slots_)
        slot->edited = false;
}

template <typename Visit>
void EditorTextInput::VisitNumberMember(Visit&& visit) const
{
    if (heldNumber_) {
        if (const std::optional<double> held = heldNumber_())
            visit(0, *held);
        return;
    }
    const GameObject* object = services_.selection.Get();
    const MemberEntry* member = GetMember();
    const void* component = member && object ? member->In(*object) : nullptr;
    if (!component)
        return;
    VisitKind(member->kind, [&]<VariableKind Kind>() {
        if constexpr (isTextKind<Kind> && Kind != VariableKind::String) {
            const MemberValue value = member->Read(component);
            const KindType<Kind>& held = ValueOfKind<Kind>(value);
            if constexpr (isVectorKind<Kind>) {
                // A box with fewer slots (a one-slot box named like a vector member) is not its row.
                if (SlotCount() >= vectorSlotCount<Kind>)
                    for (int slot = 0; slot < vectorSlotCount<Kind>; ++slot)
                        visit(slot, held[slot]);
            } else if (member->shownInDegrees) {
                visit(0, TransformDegrees(held));
            } else {
                visit(0, held);
            }
        }
    });
}

bool EditorTextInput::IsNumberRow() const
{
    bool number = false;
    VisitNumberMember([&](int, const auto&) { number = true; });
    return number;
}

void EditorTextInput::ShowHeldNumbers(bool onlyCommitted)
{
    VisitNumberMember([&](int slot, const auto held) {
        TextSlot& shown = *slots_[static_cast<std::size_t>(slot)];
        // A number still being typed ("", "-", ".") is left to the user until the box is tidied.
        const bool typing =
            std::none_of(shown.text.begin(), shown.text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if ((onlyCommitted && (!shown.edited || typing)) || NumberTextShows(shown.text, held))
            return;
        SetValue(held, slot);
        // Typing goes on after the corrected number.
        if (onlyCommitted && slot == currentSlotIndex_)
            cursor_ = static_cast<unsigned>(shown.text.size());
    });
}

void EditorTextInput::CommitToMembers()
{
    StoreIntoRowMember(*this, [&](const MemberEntry& member, void* component, std::string& refusal) {
        return StoreTextMember(*this, member, component, refusal);
    });
    GameObject* object = services_.selection.Get();
    if (editTarget_ != EditTarget::ObjectName || name_ != "Name" || !object || !Slot(0).edited)
        return;
    if (object->GetName() != Slot(0).text)
        if (services_.renameObject)
            services_.renameObject(*object, Slot(0).text);
}

void EditorTextInput::EndName()
{
    if (editTarget_ == EditTarget::ObjectName && name_ == "Name" && services_.nameEnded)
        services_.nameEnded();
}

void EditorTextInput::CommitToScripts()
{
    GameObject* object = services_.selection.Get();
    if (editTarget_ != EditTarget::ScriptProperty || !object || !object->GetComponent<LuaComponent>())
        return;
    if (tag_ != "number" && tag_ != "string")
        return;
    const TextSlot& slot = Current();
    if (!slot.edited)
        RunPropertiesUpdate(*object, group_);
    else if (tag_ == "number")
        StoreIntoScriptProperty(*this, ParseNumberText(slot.text));
    else
        StoreIntoScriptProperty(*this, slot.text);
}

} // namespace KestrinEngine
