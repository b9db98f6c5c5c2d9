// The Archetypes tab.
#include "EditorUI/Properties/ArchetypesTab.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/KitManager.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Properties/PropertiesListBuilder.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Graphics/Sprite.h"
#include "Platform/OS/MessageBox.h"
#include "Platform/OS/ResourcePath.h"
#include "Serialization/ArchetypeSerializer.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <string>
#include <vector>

namespace KestrinEngine {

namespace {

// Builds the archetypes page and the kits page and carries out their buttons. Each row's buttons
// bear the name of their archetype or kit; the call reads it back from context.activation and
// looks the prototype up again, so no button holds a pointer to one. A prototype's present name
// can differ from its key in the table after a rename, so lookups compare GetName() or addresses
// as well as keys. The page switches, the deletions and the creation of a kit raise
// rebuildArchetypes_ and leave the page's widgets alone until then.
constexpr int KitsPage = 1;
// CreateKitCall finds the text box again by this name, so the page and the call must share it.
constexpr const char* KitNameBox = "Kit Name";

ArchetypeTable& Archetypes(EditorContext& context)
{
    return context.engine->Archetypes();
}

// The object is the prototype of an archetype (not an object of the level).
bool IsPrototype(EditorContext& context, const GameObject* object)
{
    // The comparison is by address, because an object of the level may bear the same name as an
    // archetype.
    for (const auto& [name, prototype] : Archetypes(context))
        if (prototype == object)
            return true;
    return false;
}

// The table's name of the prototype, or empty.
std::string KeyOf(EditorContext& context, const GameObject* prototype)
{
    // The search goes by address, since the key still is the old name when the prototype has been
    // renamed.
    for (const auto& [name, stored] : Archetypes(context))
        if (stored == prototype)
            return name;
    return {};
}

constexpr int Row = EditorUI::RowHeight;

// Why `name` cannot be the name of an archetype other than `self`, or empty when it can: it names the
// archetype's file, so it must be one plain file name, and no other archetype's.
std::string ArchetypeNameRefusal(EditorContext& context, const std::string& name, const GameObject* self)
{
    if (name.empty())
        return "Error: An archetype needs a name.";
    // The check covers the whole file name that FileName makes, not the bare name, so what
    // FileName adds counts as well.
    if (!Platform::IsSafeFileName(ArchetypeSerializer::FileName(name)))
        return "Error: \"" + name + "\" cannot name an archetype's file.";
    // Present names are compared, not keys: with a prototype stored as "Crate" and renamed to
    // "Box", "Box" is refused and "Crate" passes. Leaving out `self` keeps an object from being
    // refused because of its own name, and an entry without a prototype blocks nothing.
    for (const auto& [key, prototype] : Archetypes(context))
        if (prototype != nullptr && prototype != self && prototype->GetName() == name)
            return "Error: An archetype named \"" + name + "\" already exists";
    return {};
}

// The refusal in red, and for a name that cannot name a file what an archetype's name may hold.
void PushNameRefusal(EditorContext& context, const std::string& name, const std::string& refusal)
{
    context.messages.Push(EditorColours::Red, refusal);
    // An empty name or a taken one gets the red line alone; the help is for a name whose file name
    // fails the check.
    if (!name.empty() && !Platform::IsSafeFileName(ArchetypeSerializer::FileName(name)))
        context.messages.Push(EditorColours::Purple,
                              "   Help: An archetype's name is its file's name: no / or \\, no control characters, "
                              "not . or .., at most 238 characters.");
}

// Returns the row after the last kit, which BuildArchetypesTab stores as the row count. Widths
// come from w / 4 rounded down, so for a width of 402 the columns are 100 wide and the last 2
// pixels stay free.
int BuildKitsPage(PropertiesListBuilder& tab, KitManager& kits)
{
    const int w = tab.Width();
    tab.Label("Kits Editor", w / 4, 200, w / 2, Row, 0);
    EditorButton* create = tab.Button("Create Kit", CreateKitCall, 0, 225, w / 4, Row, 9);
    EditorTextInput* name = tab.TextBox(KitNameBox, w / 4, 225, 3 * (w / 4), Row, 9);
    // Letters, numerals, space, '-' and '.'; Return presses "Create Kit".
    name->SetRejects(false, true);
    name->attachedWidget_ = create->Ref<EditorUI>();
    // The box stands in row 9; with rows of 25 pixels the first kit comes at y = 275, one free row
    // below it.
    int row = 11;
    for (const auto& [kitName, kit] : kits.Kits()) {
        const int y = Row * row;
        tab.Label(kitName, 0, y, w / 2, Row, row);
        EditorButton* use = tab.Button("Use", UseKitCall, w / 2, y, w / 4, Row, row);
        // UseKitCall and DeleteKitCall learn from the button's name which kit is meant.
        use->SetName(kitName);
        use->group_ = kitName;
        // The default kit gets no "Delete" button, and DeleteKitCall checks the name once more.
        if (kitName != KitManager::DefaultKit)
            tab.Button("Delete", DeleteKitCall, 3 * (w / 4), y, w / 4, Row, row)->SetName(kitName);
        ++row;
    }
    return row;
}

int BuildArchetypesPage(PropertiesListBuilder& tab, const ArchetypeTable& archetypes)
{
    const int w = tab.Width();
    // The name takes a quarter of the width and four buttons share the rest: for a width of 400
    // the name gets 100 and each button 75, so the last one ends at 400.
    const int q = (3 * (w / 4)) / 4;
    tab.Label("Archetypes Editor", w / 4, 200, w / 2, Row, 0);
    int row = 9;
    for (const auto& [key, prototype] : archetypes) {
        if (prototype == nullptr)
            continue;
        // The buttons must bear the present name, not the key: GetArchetype compares with
        // GetName(), so after a rename the old key would find nothing.
        const std::string name = prototype->GetName();
        const int y = Row * row;
        tab.Label(name, 0, y, w / 4, Row, row);
        tab.Button("Add", AddArchetypeInstanceCall, w / 4, y, q, Row, row)->SetName(name);
        tab.Button("Edit", EditArchetypeCall, w / 4 + q, y, q, Row, row)->SetName(name);
        EditorButton* quickify = tab.Button("Quickify", QuickifyCall, w / 4 + 2 * q, y, q, Row, row);
        quickify->SetName(name);
        quickify->group_ = name;
        if (name != KitManager::SquareName)
            tab.Button("Delete", DeleteArchetypeCall, w / 4 + 3 * q, y, q, Row, row)->SetName(name);
        ++row;
    }
    return row;
}

// Takes the archetype out of every kit: the entries of its name and any entry that still holds its
// prototype under an older name. "Square" stays in "Default".
void RemoveFromKits(EditorContext& context, const std::string& name, const GameObject* prototype)
{
    for (const auto& [kitName, kit] : PropertiesContext::Of(context).kitManager->Kits()) {
        if (kitName == KitManager::DefaultKit && name == KitManager::SquareName)
            continue;
        // The names are gathered first, so that the walk over the kit's archetypes is finished
        // before Remove changes the kit.
        std::vector<std::string> entries;
        for (const auto& [entry, object] : kit->Archetypes())
            if (entry == name || (prototype != nullptr && object == prototype))
                entries.push_back(entry);
        for (const std::string& entry : entries)
            kit->Remove(entry);
    }
}

// The selection, made an archetype under `name`: a prototype keeps its own name, a level object takes the
// new one.
void RegisterSelectionAs(EditorContext& context, GameObject& selected, const std::string& name)
{
    // No `self` is passed, so even the selected prototype's own name counts as taken: this makes a
    // further archetype and does not rename one.
    if (const std::string refusal = ArchetypeNameRefusal(context, name, nullptr); !refusal.empty()) {
        PushNameRefusal(context, name, refusal);
        return;
    }
    // AddObjectToArchetypeList takes the archetype's name from the object, so the selection has to
    // bear the new name while it is stored. A prototype gets its old name back straight
    // afterwards, while a level object keeps the new one, which changes the level if it differs.
    const std::string original = selected.GetName();
    const bool prototype = IsPrototype(context, &selected);
    selected.SetName(name);
    const bool stored = AddObjectToArchetypeList(context, &selected);
    if (prototype)
        selected.SetName(original);
    else if (name != original)
        context.saves.MarkDirty(SerializerNames::Level);
    // The check above went by present names, but the table is keyed by stored ones: a prototype
    // stored as "Crate" and since renamed to "Box" can still occupy the key "Crate", although the
    // name passed.
    if (!stored) {
        context.messages.Push(EditorColours::Red, "Error: The archetype list already holds the name \"" + name + "\"");
        return;
    }
    context.saves.MarkDirty(SerializerNames::Archetypes);
    context.messages.Push(EditorColours::Green, "Created archetype " + name);
}

} // namespace

GameObject* GetArchetype(EditorContext& context, const std::string& name)
{
    const ArchetypeTable& archetypes = Archetypes(context);
    const auto stored = archetypes.find(name);
    if (stored != archetypes.end() && stored->second != nullptr && stored->second->GetName() == name)
        return stored->second;
    // Reached when the key is absent, has no prototype or belongs to one that was renamed; the
    // walk then goes by present names alone.
    for (const auto& [key, prototype] : archetypes)
        if (prototype != nullptr && prototype->GetName() == name)
            return prototype;
    return nullptr;
}

bool RenameObject(EditorContext& context, GameObject& object, const std::string& name)
{
    // Giving an object the name it already has returns false before anything is marked for saving.
    if (object.GetName() == name)
        return false;
    // This may be null; the name then changes without any category being marked.
    SerializationManager* serializers = context.serialization;
    // An object of the level takes whatever name is given, even an empty one or one already in
    // use; only a prototype's name goes through the refusal check.
    if (!IsPrototype(context, &object)) {
        object.SetName(name);
        if (serializers)
            serializers->MarkDirty(SerializerNames::Level);
        return true;
    }
    // The name names the archetype's file; two prototypes of one name would be written into one file, and
    // one archetype would be lost.
    if (const std::string refusal = ArchetypeNameRefusal(context, name, &object); !refusal.empty()) {
        PushNameRefusal(context, name, refusal);
        return false;
    }
    object.SetName(name);
    if (serializers == nullptr)
        return true;
    serializers->MarkDirty(SerializerNames::Archetypes);
    // The kit file lists its archetypes by their names.
    for (const auto& [kitName, kit] : PropertiesContext::Of(context).kitManager->Kits())
        for (const auto& [entry, held] : kit->Archetypes())
            if (held == &object) {
                // The kits are marked as one category, so the first kit that holds the prototype
                // ends the search.
                serializers->MarkDirty(SerializerNames::Kits);
                return true;
            }
    return true;
}

bool AddObjectToArchetypeList(EditorContext& context, GameObject* object)
{
    if (object == nullptr)
        throw EditorException("Null Access", "AddObjectToArchetypeList", "aObject was nullptr");
    if (!Platform::IsSafeFileName(ArchetypeSerializer::FileName(object->GetName())))
        return false;
    // A reference to the table itself, so the second lookup sees what RegisterArchetype has done
    // to it.
    const ArchetypeTable& archetypes = Archetypes(context);
    const auto before = archetypes.find(object->GetName());
    const GameObject* previous = before != archetypes.end() ? before->second : nullptr;
    PropertiesContext::Of(context).kitManager->RegisterArchetype(object);
    const auto after = archetypes.find(object->GetName());
    // Success is read from the table: the entry must hold a prototype, and a different one from
    // before. An entry that was null and now holds an object gives true; one that still holds the
    // earlier pointer gives false.
    return after != archetypes.end() && after->second != nullptr && after->second != previous;
}

void EditorPropertiesWindow::BuildArchetypesTab()
{
    currentTab_ = ArchetypesTab;
    archetypesList_.clear();
    AddSideBarButtons(archetypesList_, 25, 2);
    PropertiesListBuilder tab(*this, archetypesList_);
    const int w = tab.Width();
    tab.Label("Archetypes/Kits", 0, 100, w / 2, Row, 4);
    tab.Button("Archetypes", ArchetypesModeCall, 0, 150, w / 2, Row, 6);
    tab.Button("Kits", KitsModeCall, w / 2, 150, w / 2, Row, 6);
    // Both builders return the first free row, which becomes rowCount_: three kits starting at row
    // 11 give 14, and a page without archetypes gives 9.
    const int row = archetypesMode_ == KitsPage ? BuildKitsPage(tab, *PropertiesContext::Of(context_).kitManager)
                                                : BuildArchetypesPage(tab, context_.engine->Archetypes());
    // Runs after the page is built, so that the list it goes through holds the page's widgets too.
    SetTabTargetsInList(archetypesList_);
    rowCount_ = row;
}

void ArchetypesModeCall(EditorContext& context)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.archetypesMode_ = 0;
    // The tab is set together with the page, because the side bar can call this while another tab
    // is open.
    window.currentTab_ = EditorPropertiesWindow::ArchetypesTab;
    window.rebuildArchetypes_ = true;
}

void KitsModeCall(EditorContext& context)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.archetypesMode_ = KitsPage;
    window.currentTab_ = EditorPropertiesWindow::ArchetypesTab;
    window.rebuildArchetypes_ = true;
}

void AddArchetypeInstanceCall(EditorContext& context)
{
    const std::string name = context.activation.GetName();
    GameObject* prototype = GetArchetype(context, name);
    if (prototype == nullptr)
        return;
    Engine& engine = *context.engine;
    GameObject* copy = engine.GetSpace()->AddChild(new GameObject(name));
    copy->CopyFrom(*prototype);
    // The copy is woken after CopyFrom, when it already has the prototype's components.
    copy->SendAwake();
    // Only the camera's x and y are used: with the camera at (12, -3, 40) the copy lands at (12,
    // -3, 1).
    const glm::vec3 camera = engine.GetCamera()->GetComponent<Transform>()->GetTranslation();
    copy->GetComponent<Transform>()->SetTranslation(glm::vec3(camera.x, camera.y, 1.0f));
    // A prototype may have no sprite. Where there is one, the copy gets the engine's minimal
    // shader, whatever shader the prototype uses.
    if (Sprite* sprite = copy->GetComponent<Sprite>())
        sprite->SetShaderResource(engine.MinimalShader());
    context.saves.MarkDirty(SerializerNames::Level);
    context.messages.Push(EditorColours::Green, "Added new archetype");
}

void EditArchetypeCall(EditorContext& context)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    // The widgets of the former selection are dropped before the new one is set. If the name no
    // longer finds a prototype, Select receives null and nothing is selected.
    window.propertiesList_.clear();
    // The object editor's edits go to the prototype itself and mark the archetypes as they are made.
    context.selection.Select(GetArchetype(context, context.activation.GetName()));
}

void QuickifyCall(EditorContext& context)
{
    GameObject* prototype = GetArchetype(context, context.activation.GetName());
    if (prototype == nullptr)
        return;
    PropertiesContext::Of(context).kitManager->AddArchetypeToCurrentKit(prototype);
    context.driver.RefreshQuickWindow();
}

void DeleteArchetypeCall(EditorContext& context)
{
    if (!Platform::AskYesNo("Deleting Archetype", "Are you sure you want to delete this archetype?", false))
        return;
    const std::string name = context.activation.GetName();
    GameObject* prototype = GetArchetype(context, name);
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    // Raised before the null check, so that a row whose archetype can no longer be found also
    // leads to a rebuilt page.
    window.rebuildArchetypes_ = true;
    if (prototype == nullptr)
        return;
    // The kits are emptied of the prototype while it still exists and is in the table:
    // RemoveFromKits matches its address, and KeyOf below needs its entry.
    RemoveFromKits(context, name, prototype);
    if (context.selection.Get() == prototype) {
        // Nothing may go on editing the prototype that is about to go.
        window.propertiesList_.clear();
        context.selection.Select(nullptr);
    }
    // RemoveArchetype gets the table's key, not the button's name: an archetype stored as "Crate"
    // and shown as "Box" has to be removed as "Crate".
    context.engine->GetArchetypes()->RemoveArchetype(KeyOf(context, prototype));
    context.driver.RefreshQuickWindow();
    context.saves.MarkDirty(SerializerNames::Archetypes);
    context.saves.MarkDirty(SerializerNames::Kits);
}

void CreateKitCall(EditorContext& context)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    std::string name;
    // The list holds labels and buttons as well, so the kind is tested before the cast, which
    // checks nothing by itself. If no box is found the name stays empty and is refused below.
    for (const EditorUI* widget : window.archetypesList_) {
        if (widget != nullptr && widget->Type() == EditorUI::TextInputKind && widget->GetName() == KitNameBox) {
            name = static_cast<const EditorTextInput*>(widget)->GetText();
            break;
        }
    }
    if (name.empty() || name == KitManager::DefaultKit) {
        context.messages.Push(EditorColours::Red, "Error: Cannot name kit \"" + name + "\"");
        return;
    }
    PropertiesContext::Of(context).kitManager->CreateKit(name);
    window.rebuildArchetypes_ = true;
}

void UseKitCall(EditorContext& context)
{
    PropertiesContext::Of(context).kitManager->SetCurrentKit(context.activation.GetName());
}

void DeleteKitCall(EditorContext& context)
{
    if (!Platform::AskYesNo("Deleting kit", "Are you sure you want to delete this kit?", false))
        return;
    const std::string name = context.activation.GetName();
    PropertiesContext& properties = PropertiesContext::Of(context);
    // A request to delete "Default" removes nothing, but still goes on to make it the current kit.
    if (name != KitManager::DefaultKit)
        properties.kitManager->DeleteKit(name);
    // Done whichever kit was current, so the deleted one cannot remain the current kit.
    properties.kitManager->SetCurrentKit(KitManager::DefaultKit);
    properties.propertiesWindow->rebuildArchetypes_ = true;
}

void NewArchetypeCall(EditorContext& context)
{
    GameObject* selected = context.selection.Get();
    if (selected == nullptr)
        return;
    const std::string name = selected->GetName();
    if (name == KitManager::SquareName) {
        context.messages.Push(EditorColours::Red, "Error: Cannot create archetype with name \"Square\"");
        return;
    }
    // The object's own name is tried first; the longer name is for the case that an archetype
    // already has it.
    if (GetArchetype(context, name) == nullptr) {
        RegisterSelectionAs(context, *selected, name);
        return;
    }
    const std::string copyName = name + " Copy";
    // Only one longer name is tried: with "Crate" and "Crate Copy" both present, the call ends
    // here without numbering further copies.
    if (GetArchetype(context, copyName) != nullptr) {
        context.messages.Push(EditorColours::Red, "Error: An archetype named \"" + copyName + "\" already exists");
        return;
    }
    // A prototype has its old name back when this returns, so only a level object is selected
    // again below.
    RegisterSelectionAs(context, *selected, copyName);
    // The object editor shows the selection's new name.
    if (!IsPrototype(context, selected))
        context.selection.Select(selected);
}

void OverwriteArchetypeCall(EditorContext& context)
{
    GameObject* selected = context.selection.Get();
    if (selected == nullptr || selected->GetName() == KitManager::SquareName)
        return;
    GameObject* prototype = GetArchetype(context, selected->GetName());
    // The selection can be the prototype itself after "Edit"; this stops it from being copied onto
    // itself.
    if (prototype == selected) {
        context.messages.Push(EditorColours::Purple,
                              "This is the archetype itself: its edits are already the archetype's");
        return;
    }
    if (prototype != nullptr) {
        // The prototype is filled in place and its address stays the same, so the table and the
        // kits that point to it need no change.
        prototype->CopyFrom(*selected);
        context.messages.Push(EditorColours::Green, "Overwrote archetype " + selected->GetName());
    } else if (const std::string refusal = ArchetypeNameRefusal(context, selected->GetName(), nullptr);
               !refusal.empty()) {
        PushNameRefusal(context, selected->GetName(), refusal);
        // A refused name has changed nothing, so the call leaves before the marks below.
        return;
    } else if (AddObjectToArchetypeList(context, selected)) {
        context.messages.Push(EditorColours::Green, "Created archetype " + selected->GetName());
    }
    context.saves.MarkDirty(SerializerNames::Archetypes);
    context.saves.MarkDirty(SerializerNames::Kits);
}

} // namespace KestrinEngine
