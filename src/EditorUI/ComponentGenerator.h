// The editor's generators of new component types. A native component is made from the designers' templates
// ExampleComp.cpp and ExampleComp.h (in Resources/ComponentSetter) by replacing every REPLACE with the name;
// the files go to src/Components and the type is entered in the component list and in the include list that
// the engine's per-component families are built from (src/Game/ComponentIncludes.h). A Lua
// component script is made from CleanScript.lua the same way and then opened for editing. Names must be
// identifiers, so a name never writes outside its folder. A file that is already there is replaced only when
// the replace question (a Yes/No box naming it, default No) is answered Yes; otherwise nothing is written.
#pragma once

#include "Core/ReplaceQuestion.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace KestrinEngine {

class ComponentGenerator {
public:
    // All paths below `root` (the working directory by default); `askToReplace` is asked before files that
    // exist are replaced.
    explicit ComponentGenerator(std::filesystem::path root = ".", ReplaceQuestion askToReplace = AskToReplace);

    // A name the generators take: an identifier ([A-Za-z_][A-Za-z0-9_]*) of at most 64 characters.
    static bool IsValidName(const std::string& name);
    static constexpr std::size_t MaxNameLength = 64;

    // Writes src/Components/<name>.cpp and .h, and adds "Component(<name>)" to the component list and an
    // include of "Components/<name>.h" to the include list unless they are there already. Failed, with a
    // warning, for a name that is not an identifier or a template that cannot be read.
    GeneratorResult GenerateComponentFiles(const std::string& name);
    // Writes Resources/Scripts/Components/<name>.lua and, when `open`, opens it with the desktop's program.
    // The template's own name is refused: the script would replace the template it is made from.
    GeneratorResult GenerateLuaComponentScript(const std::string& name, bool open = true);

    // The files, relative to the root.
    static constexpr const char* SourceTemplateFile = "Resources/ComponentSetter/ExampleComp.cpp";
    static constexpr const char* HeaderTemplateFile = "Resources/ComponentSetter/ExampleComp.h";
    static constexpr const char* SourceFolderName = "src/Components";
    static constexpr const char* LuaTemplateName = "CleanScript";
    static constexpr const char* LuaFolderName = "Resources/Scripts/Components";

    std::filesystem::path SourceTemplate() const { return root_ / SourceTemplateFile; }
    std::filesystem::path HeaderTemplate() const { return root_ / HeaderTemplateFile; }
    std::filesystem::path SourceFolder() const { return root_ / SourceFolderName; }
    std::filesystem::path ComponentList() const { return root_ / "Resources/Lists/ComponentList.txt"; }
    std::filesystem::path IncludeList() const { return root_ / "src/Game/ComponentIncludes.h"; }
    std::filesystem::path LuaTemplate() const { return LuaFolder() / (std::string(LuaTemplateName) + ".lua"); }
    std::filesystem::path LuaFolder() const { return root_ / LuaFolderName; }

private:
    bool CheckName(const std::string& name, const char* what) const;
    // The template with every REPLACE replaced by `name`; warns and gives nothing when it cannot be read.
    std::optional<std::string> Fill(const std::filesystem::path& templatePath, const std::string& name) const;
    // True when none of the files (relative to the root) is there, or the user lets them be replaced.
    bool MayReplace(const std::vector<std::string>& files) const;

    std::filesystem::path root_;
    ReplaceQuestion askToReplace_;
};

// The editor's commands, working in the current directory and asking with a message box.
GeneratorResult GenerateComponentFiles(const std::string& name);
GeneratorResult GenerateLuaComponentScript(const std::string& name);

} // namespace KestrinEngine
