// The resource name sets and the level list file.
#include "EditorUI/Editing/LevelListManager.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/EditingHost.h"
#include "GameContent.h"
#include "Graphics/Shader.h"
#include "Graphics/SpineComponent.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "Platform/OS/AtomicFileWriter.h"
#include "Platform/OS/ResourcePath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <system_error>
#include <unordered_map>

namespace KestrinEngine {

namespace {

// Objects with either of these exact names are left out of the resource walk, so what they use
// reaches neither the name sets nor the level list through it.
bool IsToolObject(const GameObject& object)
{
    return object.GetName() == "ToolObject" || object.GetName() == "MouseDebug";
}

// An object without a Transform counts as standing at the origin, so it still gets a distance and
// its resources stay in the list.
glm::vec3 PositionOf(const GameObject& object)
{
    const Transform* transform = object.GetComponent<Transform>();
    return transform ? transform->translation_ : glm::vec3(0.0f);
}

// Only the ASCII letters A to Z change, whatever the locale; other bytes, such as those of UTF-8
// names, pass through as they are.
std::string Lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

const char* LevelListManager::SectionWord(Section section)
{
    switch (section) {
    case Fonts: return "Font";
    case Textures: return "Texture";
    case Skeletons: return "SpineSkeleton";
    case Shaders: return "Shader";
    default: return "";
    }
}

// The host must already have a level space here, because the scan ends by writing that level's
// list. The rescan request stays set, so ServeRescanRequest still does its pass later.
LevelListManager::LevelListManager(EditingHost& host) : host_(host)
{
    ScanResources();
}

void LevelListManager::ScanResources()
{
    const std::filesystem::path resources = "Resources";
    // The three image types share one set. With the extension kept, "Hero.png" and "Hero.jpg" stay
    // two separate names.
    for (const char* extension : {"png", "jpg", "bmp"})
        AddFolderFiles(resources / "Textures", extension, textureNames_, true);
    AddFolderFiles(resources / "Fonts", "ttf", fontNames_, true);
    AddFolderFiles(resources / "Spine", "skeleton", skeletonNames_, false);
    AddFolderFiles(resources / "Shaders", "shader", shaderNames_, false);
    WriteLevelLists();
}

void LevelListManager::AddFolderFiles(const std::filesystem::path& folder, const std::string& extension, NameSet& names,
                                      bool keepExtension)
{
    // With the error code, a folder that is missing or cannot be opened adds no names instead of
    // throwing.
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return;
    const std::string wanted = Lowered(extension);
    for (const auto& entry : entries) {
        if (!entry.is_regular_file(error))
            continue;
        const std::string name = entry.path().filename().string();
        const std::size_t dot = name.rfind('.');
        // Only the text after the last dot counts as the extension: "Hero.v2.PNG" matches "png",
        // and "Glow.v2.shader" is stored as "Glow.v2" when the extension is cut. The length limit
        // is tested on the whole file name, extension included, so 100 characters still pass.
        if (dot == std::string::npos || Lowered(name.substr(dot + 1)) != wanted || name.size() > LongestName)
            continue;
        names.insert(keepExtension ? name : name.substr(0, dot));
    }
}

// One object can report several resources, all with its own position, and the same name can come
// up many times. Removing duplicates is left to the callers: AddLevelResources relies on its sets,
// LevelEntries on its maps.
template <typename Use>
void LevelListManager::ForEachUsedResource(Use&& use) const
{
    for (const GameObject* object : host_.LevelSpace()->GetChildren()) {
        if (IsToolObject(*object) || object->IsMarkedForDestruction())
            continue;
        const glm::vec3 position = PositionOf(*object);
        if (const Sprite* sprite = object->GetComponent<Sprite>()) {
            use(position, Textures, sprite->textureFileName_);
            const Graphics::Shader* shader = sprite->GetShader();
            // The shader the sprite really holds decides the name; the file name stored in the
            // sprite is used only when no shader is set.
            use(position, Shaders, shader ? shader->GetName() : sprite->shaderFile_);
        }
        if (const SpineComponent* spine = object->GetComponent<SpineComponent>())
            use(position, Skeletons, spine->GetAtlasName());
        if (const SpriteText* text = object->GetComponent<SpriteText>())
            use(position, Fonts, text->fontFace_);
    }
}

void LevelListManager::AddLevelResources()
{
    rescanRequested_ = false;
    // The array is indexed by Section, so its order must follow the enum: fonts, textures,
    // skeletons, shaders.
    NameSet* sets[SectionCount] = {&fontNames_, &textureNames_, &skeletonNames_, &shaderNames_};
    ForEachUsedResource(
        [&](const glm::vec3&, Section section, const std::string& name) { sets[section]->insert(name); });
}

// AddLevelResources clears the request, so later calls return at once. The scan that follows also
// rewrites the level list.
void LevelListManager::ServeRescanRequest()
{
    if (!rescanRequested_)
        return;
    AddLevelResources();
    ScanResources();
}

std::vector<std::vector<std::string>> LevelListManager::LevelEntries() const
{
    glm::vec3 origin(0.0f);
    if (const GameObject* player = host_.LevelSpace()->FindChild(InstalledGameContent().playerObject))
        origin = PositionOf(*player);

    std::unordered_map<std::string, float> nearest[SectionCount];
    ForEachUsedResource([&](const glm::vec3& position, Section section, const std::string& name) {
        // A position that is not a number sorts last instead of breaking the order.
        float distance = glm::distance(position, origin);
        if (std::isnan(distance))
            distance = std::numeric_limits<float>::infinity();
        // An existing entry is left in place and only lowered: a name met at distances 7, 3 and 5
        // ends with 3.
        const auto [entry, added] = nearest[section].try_emplace(name, distance);
        if (!added && distance < entry->second)
            entry->second = distance;
    });

    std::vector<std::vector<std::string>> sections(SectionCount);
    for (int section = 0; section < SectionCount; ++section) {
        // A hash map has no dependable order, so the entries are copied out and sorted. The
        // tie-break on the name keeps the output the same for objects at equal distances.
        std::vector<std::pair<std::string, float>> entries(nearest[section].begin(), nearest[section].end());
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        // The names can be moved because the vector holds its own pairs; the keys inside the map
        // are const.
        for (auto& entry : entries)
            sections[section].push_back(std::move(entry.first));
    }
    return sections;
}

std::filesystem::path LevelListManager::LevelListPath(const std::string& levelName)
{
    // The empty path is the sign of refusal that WriteLevelLists tests before it touches the disk.
    if (!Platform::IsSafeFileName(levelName))
        return {};
    return std::filesystem::path("Resources") / "LevelLists" / levelName;
}

void LevelListManager::WriteLevelLists()
{
    const std::filesystem::path path = LevelListPath(host_.LevelSpace()->GetName());
    if (path.empty())
        return;
    std::error_code error;
    // This makes only the last folder of the path, so "Resources" must exist already. An error
    // here is not examined; the writer below reports whether the file was written.
    std::filesystem::create_directory(path.parent_path(), error);
    std::ostringstream text;
    const auto sections = LevelEntries();
    for (int section = 0; section < SectionCount; ++section) {
        // The count restarts in each section: two fonts and one texture give the positions 0 and
        // 1, then 0 again.
        int position = 0;
        for (const std::string& name : sections[section])
            text << SectionWord(static_cast<Section>(section)) << ' ' << name << ' ' << position++ << '\n';
    }
    // Written as the level files are: a list the user locked stays, and a failed write keeps the old one.
    Platform::AtomicFileWriter writer(path);
    if (!writer.Write(text.str()) || !writer.Commit())
        host_.PushMessage(EditorColours::Red, "Error: The level list " + path.generic_string() +
                                                  " was not written: " + writer.Error());
}

} // namespace KestrinEngine
