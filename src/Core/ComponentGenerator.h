// The editor's generators of new component types. A native component is made from the designers' templates
// ExampleComp.cpp and ExampleComp.h (in Resources/ComponentSetter) by replacing every REPLACE with the name;
// the files go to src/Components and the type is entered in the component list and in the include list that
// the engine's per-component families are built from (src/Core/ComponentIncludes.h). A Lua
// component script is made from CleanScript.lua the same way and then opened for editing. Names must be
// identifiers, so a name never writes outside its folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace KestrinEngine {

class ComponentGenerator {
public:
    // All paths below `root` (the working directory by default).
    explicit ComponentGenerator(std::filesystem::path root = ".");

    // A name the generators take: an identifier ([A-Za-z_][A-Za-z0-9_]*) of at most 64 characters.
    static bool IsValidName(const std::string& name);
    static constexpr std::size_t MaxNameLength = 64;

    // Writes src/Components/<name>.cpp and .h (replacing them), and adds "Component(<name>)" to the component
    // list and an include of "Components/<name>.h" to the include list unless they are there already.
    // False, with a warning, for a name that is not an identifier or a template that cannot be read.
    bool GenerateComponentFiles(const std::string& name);
    // Writes Resources/Scripts/Components/<name>.lua and, when `open`, opens it with the desktop's program.
    bool GenerateLuaComponentScript(const std::string& name, bool open = true);

    std::filesystem::path SourceTemplate() const { return root_ / "Resources/ComponentSetter/ExampleComp.cpp"; }
    std::filesystem::path HeaderTemplate() const { return root_ / "Resources/ComponentSetter/ExampleComp.h"; }
    std::filesystem::path SourceFolder() const { return root_ / "src/Components"; }
    std::filesystem::path ComponentList() const { return root_ / "Resources/Lists/ComponentList.txt"; }
    std::filesystem::path IncludeList() const { return root_ / "src/Game/ComponentIncludes.h"; }
    std::filesystem::path LuaTemplate() const { return root_ / "Resources/Scripts/Components/CleanScript.lua"; }
    std::filesystem::path LuaFolder() const { return root_ / "Resources/Scripts/Components"; }

private:
    bool CheckName(const std::string& name, const char* what) const;
    // The template with every REPLACE replaced by `name`; warns and gives nothing when it cannot be read.
    std::optional<std::string> Fill(const std::filesystem::path& templatePath, const std::string& name) const;

    std::filesystem::path root_;
};

// The editor's commands, working in the current directory.
bool GenerateComponentFiles(const std::string& name);
bool GenerateLuaComponentScript(const std::string& name);

} // namespace KestrinEngine
