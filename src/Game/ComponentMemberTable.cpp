// The member table of the component list and its special cases, written once here for the files, the
// editor's rows, its text commit and its check boxes.
#include "Game/ComponentMemberTable.h"

#include "Core/MemberTable.h"
#include "Core/ResourceManager.h"
#include "Game/ComponentIncludes.h"
#include "Graphics/SpineSkeleton.h"
#include "Platform/OS/ResourcePath.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

namespace KestrinEngine {

namespace {

// How long the editor waits for a named skeleton's files to be read before it keeps the old skeleton.
constexpr std::chrono::seconds skeletonLoadLimit(5);

// The entry of C's member of that kind and name; the table is made from the registries, so the member is
// there unless its registration changed.
template <typename C, VariableKind Kind>
MemberEntry& Special(std::vector<ComponentMembers>& table, const char* member)
{
    for (ComponentMembers& type : table)
        if (type.name == ComponentTypeName<C>::value)
            for (MemberEntry& entry : type.members)
                if (entry.kind == Kind && entry.name == member)
                    return entry;
    assert(false && "a special case names a member its type does not register");
    std::abort();
}

template <typename C>
C& As(void* component)
{
    return *static_cast<C*>(component);
}

// The named skeleton replaces the one the component shows once it is known to load; otherwise the old one
// stays and the refusal says why. The name it shows, "None" and an empty name change nothing.
bool ChangeSkeleton(SpineComponent& component, const std::string& name, std::string& refusal)
{
    if (name == component.atlasName_ || name == "None" || name.empty())
        return false;
    const auto refuse = [&](const std::string& why) {
        refusal = why + name;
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

// An edit of C's member handed to the component's setter as it stands.
template <typename C, VariableKind Kind, auto Setter>
MemberEntry& EditThrough(std::vector<ComponentMembers>& table, const char* member)
{
    MemberEntry& entry = Special<C, Kind>(table, member);
    entry.edit = [](void* component, const MemberEntry&, const MemberValue& value, std::string&) {
        (As<C>(component).*Setter)(ValueOfKind<Kind>(value));
        return true;
    };
    return entry;
}

// A file's value of C's text member handed to the component's setter; with `keepOnEmpty`, an empty text
// changes nothing.
template <typename C, auto Setter, bool keepOnEmpty = false>
MemberEntry& LoadThrough(std::vector<ComponentMembers>& table, const char* member)
{
    MemberEntry& entry = Special<C, VariableKind::String>(table, member);
    entry.load = [](void* component, const MemberEntry&, const MemberValue& value) {
        const std::string& text = ValueOfKind<VariableKind::String>(value);
        if (!keepOnEmpty || !text.empty())
            (As<C>(component).*Setter)(text);
    };
    return entry;
}

// A sprite's column or row count, through the setter by which the sprite takes the quad of the new sheet.
// The animator divides by the column count, so an edit gives a sheet at least one column and one row; a
// file's count is taken as it stands.
template <void (Sprite::*SetCount)(int)>
void SheetCount(std::vector<ComponentMembers>& table, const char* member)
{
    MemberEntry& entry = Special<Sprite, VariableKind::Int>(table, member);
    entry.load = [](void* component, const MemberEntry&, const MemberValue& value) {
        (As<Sprite>(component).*SetCount)(ValueOfKind<VariableKind::Int>(value));
    };
    entry.edit = [](void* component, const MemberEntry&, const MemberValue& value, std::string&) {
        (As<Sprite>(component).*SetCount)(std::max<std::int32_t>(ValueOfKind<VariableKind::Int>(value), 1));
        return true;
    };
}

// The members that do not take a plain store, each once. A file's value goes to the component's own setter
// for its textures, shader, font, skeleton, animation and sheet grid; an edit in the editor goes through the
// setters that keep a Transform's matrix and a sprite's quad up to date, and a skeleton is checked before
// the component lets go of the one it shows. The file names a sprite shows are not typed in the editor, and
// the texture and font names of a particle system and a text are typed letter by letter, so those edits
// are plain stores: a partial name is never loaded.
void WriteSpecialCases(std::vector<ComponentMembers>& table)
{
    using K = VariableKind;

    EditThrough<Transform, K::Float, &Transform::SetRotation>(table, "rotation_").shownInDegrees = true;
    EditThrough<Transform, K::Vec2, &Transform::SetScale>(table, "scale_");
    EditThrough<Transform, K::Vec3, &Transform::SetTranslation>(table, "translation_");

    SheetCount<&Sprite::SetFramesX>(table, "framesX");
    SheetCount<&Sprite::SetFramesY>(table, "framesY");
    LoadThrough<Sprite, &Sprite::SetTexture, true>(table, "textureFileName_");
    LoadThrough<Sprite, &Sprite::SetShader, true>(table, "shaderFile_");
    LoadThrough<ParticleSystem, &ParticleSystem::SetTexture>(table, "texture_");
    LoadThrough<SpriteText, &SpriteText::SetFont>(table, "fontFace_");

    LoadThrough<SpineComponent, &SpineComponent::SetSpineData>(table, "atlasName_").edit =
        [](void* component, const MemberEntry&, const MemberValue& value, std::string& refusal) {
            return ChangeSkeleton(As<SpineComponent>(component), ValueOfKind<K::String>(value), refusal);
        };
    // The index means something only for the skeleton the block's "atlasName_" attaches. A negative index
    // reads as one past every animation, so the component refuses it.
    MemberEntry& animation = Special<SpineComponent, K::Int>(table, "indexOfAnimation_");
    animation.loadedLast = true;
    animation.load = [](void* component, const MemberEntry&, const MemberValue& value) {
        As<SpineComponent>(component).SetAnimationByIndex(static_cast<unsigned>(ValueOfKind<K::Int>(value)));
    };
    animation.edit = [](void* component, const MemberEntry& entry, const MemberValue& value, std::string&) {
        entry.Load(component, value);
        return true;
    };
}

std::vector<ComponentMembers> BuildTable()
{
    std::vector<ComponentMembers> table;
    table.reserve(componentTypeCount);
    ForEachComponentType([&]<typename C>() { table.push_back(BuildComponentMembers<C>(ComponentTypeName<C>::value)); });
    WriteSpecialCases(table);
    return table;
}

} // namespace

void InstallComponentMemberTable()
{
    static const std::vector<ComponentMembers> table = BuildTable();
    InstallMemberTable(table);
}

} // namespace KestrinEngine
