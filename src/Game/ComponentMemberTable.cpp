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

// The members that do not take a plain store, each once. A file's value goes to the component's own setter
// for its textures, shader, font, skeleton, animation and sheet grid; an edit in the editor goes through the
// setters that keep a Transform's matrix and a sprite's quad up to date, and a skeleton is checked before
// the component lets go of the one it shows. The file names a sprite shows are not typed in the editor, and
// the texture and font names of a particle system and a text are typed letter by letter, so those edits
// are plain stores: a partial name is never loaded.
void WriteSpecialCases(std::vector<ComponentMembers>& table)
{
    using K = VariableKind;

    MemberEntry& rotation = Special<Transform, K::Float>(table, "rotation_");
    rotation.shownInDegrees = true;
    rotation.edit = [](void* component, const MemberEntry&, const MemberValue& value, std::string&) {
        As<Transform>(component).SetRotation(ValueOfKind<K::Float>(value));
        return true;
    };
    Special<Transform, K::Vec2>(table, "scale_").edit = [](void* component, const MemberEntry&,
                                                           const MemberValue& value, std::string&) {
        As<Transform>(component).SetScale(ValueOfKind<K::Vec2>(value));
        return true;
    };
    Special<Transform, K::Vec3>(table, "translation_").edit = [](void* component, const MemberEntry&,
                                                                 const MemberValue& value, std::string&) {
        As<Transform>(component).SetTranslation(ValueOfKind<K::Vec3>(value));
        return true;
    };

    // The sprite takes the quad of the new sheet. The animator divides by the column count, so an edit gives
    // a sheet at least one column and one row; a file's count is taken as it stands.
    MemberEntry& columns = Special<Sprite, K::Int>(table, "framesX");
    columns.load = [](void* component, const MemberEntry&, const MemberValue& value) {
        As<Sprite>(component).SetFramesX(ValueOfKind<K::Int>(value));
    };
    columns.edit = [](void* component, const MemberEntry&, const MemberValue& value, std::string&) {
        As<Sprite>(component).SetFramesX(std::max<std::int32_t>(ValueOfKind<K::Int>(value), 1));
        return true;
    };
    MemberEntry& rows = Special<Sprite, K::Int>(table, "framesY");
    rows.load = [](void* component, const MemberEntry&, const MemberValue& value) {
        As<Sprite>(component).SetFramesY(ValueOfKind<K::Int>(value));
    };
    rows.edit = [](void* component, const MemberEntry&, const MemberValue& value, std::string&) {
        As<Sprite>(component).SetFramesY(std::max<std::int32_t>(ValueOfKind<K::Int>(value), 1));
        return true;
    };

    // An empty name leaves the sprite's texture or shader as it is.
    Special<Sprite, K::String>(table, "textureFileName_").load = [](void* component, const MemberEntry&,
                                                                    const MemberValue& value) {
        if (const std::string& name = ValueOfKind<K::String>(value); !name.empty())
            As<Sprite>(component).SetTexture(name);
    };
    Special<Sprite, K::String>(table, "shaderFile_").load = [](void* component, const MemberEntry&,
                                                               const MemberValue& value) {
        if (const std::string& name = ValueOfKind<K::String>(value); !name.empty())
            As<Sprite>(component).SetShader(name);
    };
    Special<ParticleSystem, K::String>(table, "texture_").load = [](void* component, const MemberEntry&,
                                                                    const MemberValue& value) {
        As<ParticleSystem>(component).SetTexture(ValueOfKind<K::String>(value));
    };
    Special<SpriteText, K::String>(table, "fontFace_").load = [](void* component, const MemberEntry&,
                                                                 const MemberValue& value) {
        As<SpriteText>(component).SetFont(ValueOfKind<K::String>(value));
    };

    MemberEntry& skeleton = Special<SpineComponent, K::String>(table, "atlasName_");
    skeleton.load = [](void* component, const MemberEntry&, const MemberValue& value) {
        As<SpineComponent>(component).SetSpineData(ValueOfKind<K::String>(value));
    };
    skeleton.edit = [](void* component, const MemberEntry&, const MemberValue& value, std::string& refusal) {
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
