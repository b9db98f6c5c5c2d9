// The commit of a text box: its function, the member setters of every listed component type, the object's
// name and the object's scripts. Every setter runs on every commit and decides for itself: it writes only
// when the box is a member row of its own component type and the object has that component.
#include "EditorUI/Widgets/EditorTextInput.h"

#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "EditorUI/MemberEditing/RowMembers.h"
#include "EditorUI/MemberEditing/ScriptProperties.h"
#include "EditorUI/MemberEditing/TextCommitOrder.h"
#include "EditorUI/MemberEditing/TextMemberStores.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorMessageLines.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "Game/ComponentIncludes.h"
#include "Graphics/SpineSkeleton.h"
#include "Platform/OS/ResourcePath.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace KestrinEngine {

namespace {

// How long the editor waits for a named skeleton's files to be read before it keeps the old skeleton.
constexpr std::chrono::seconds skeletonLoadLimit(5);

} // namespace

template <typename C, VariableKind Kind>
void EditorTextInput::SetVariable()
{
    StoreIntoRowMember<C, Kind>(*this, [&](C& component, const SerializedMember<C, Kind>& node) {
        return StoreTextMember<C, Kind>(*this, component, node);
    });
}

void EditorTextInput::PropertiesUpdate()
{
    // A function that rebuilds the list holding this box leaves the box alive until the end of the frame
    // (its window deletes unlisted widgets only then), so the commit goes on with it.
    Activate();
    if (services_.selection.Get()) {
        CommitToMembers();
        CommitToScripts();
    }
    // What the user changed is committed now: a later commit writes only what is changed after this one, so
    // a value set meanwhile by other means (a key, a drag, undo) is never overwritten by this text again.
    for (auto& slot : slots_)
        slot->edited = false;
}

template <typename Visit>
void EditorTextInput::VisitNumberMember(Visit&& visit) const
{
    const GameObject* object = services_.selection.Get();
    if (editTarget_ != EditTarget::ComponentMember || !object)
        return;
    ForEachComponentType([&]<typename C>() {
        if (group_ != ComponentTypeName<C>::value)
            return;
        const C* component = object->template GetComponent<C>();
        if (!component)
            return;
        ForEachTextCommitKind([&]<VariableKind Kind>() {
            if constexpr (Kind != VariableKind::String) {
                for (const auto* node = SerializedMemberList<C, Kind>::head; node; node = node->next) {
                    if (node->name != name_)
                        continue;
                    const KindType<Kind>& held = node->In(*component);
                    if constexpr (isVectorKind<Kind>) {
                        // A box with fewer slots (a one-slot box named like a vector member) is not its row.
                        if (SlotCount() >= vectorSlotCount<Kind>)
                            for (int slot = 0; slot < vectorSlotCount<Kind>; ++slot)
                                visit(slot, held[slot]);
                    } else if constexpr (std::is_same_v<C, Transform> && Kind == VariableKind::Float) {
                        visit(0, TransformDegrees(held));
                    } else {
                        visit(0, held);
                    }
                }
            }
        });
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
    ForEachTextCommitSetter([&]<typename C, VariableKind Kind>() { SetVariable<C, Kind>(); });
    // A member that took another number than the text (a whole number from 12.7, a count of at least 1, an
    // index its component refused) is shown what it holds.
    ShowHeldNumbers(true);

    GameObject* object = services_.selection.Get();
    if (editTarget_ != EditTarget::ObjectName || name_ != "Name" || !object || !Slot(0).edited)
        return;
    if (object->GetName() != Slot(0).text)
        if (services_.renameObject)
            services_.renameObject(*object, Slot(0).text);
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

bool ChangeSkeleton(WidgetServices& services, SpineComponent& component, const std::string& name)
{
    if (name == component.atlasName_ || name == "None" || name.empty())
        return false;
    const auto refuse = [&](const std::string& why) {
        services.messages.Push(EditorColours::Red, "Error: " + why + name);
        return false;
    };
    const auto file = Platform::ResolveResourcePath("Resources/Spine", name + ".skeleton");
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error))
        return refuse("No skeleton file for ");
    if (gResourceManager) {
        SpineSkeleton* skeleton = gResourceManager->GetResourceByName<SpineSkeleton>(name);
        if (!skeleton)
            return refuse("Couldn't load skeleton ");
        if (!skeleton->WaitUntilLoaded(skeletonLoadLimit))
            return refuse("Skeleton took too long to load, kept the old one: ");
        if (!skeleton->GetSkeletonData())
            return refuse("Couldn't read skeleton ");
    }
    try {
        component.SetSpineData(name);
    } catch (const std::exception& failure) {
        return refuse(std::string(failure.what()) + " ");
    }
    return true;
}

} // namespace KestrinEngine
