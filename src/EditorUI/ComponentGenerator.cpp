// Generators of new component types from templates.
#include "EditorUI/ComponentGenerator.h"

#include "Core/Messages.h"
#include "Core/TemplateText.h"
#include "Platform/OS/Process.h"

namespace KestrinEngine {

// Writes new component sources and Lua scripts by putting a name into template files. Both
// generators keep one order: check the name, fill the templates, ask about files that already
// exist, and only then write. A refusal up to that point therefore leaves the disk untouched. The
// result tells a declined replacement (Kept) from an error (Failed).
ComponentGenerator::ComponentGenerator(std::filesystem::path root, ReplaceQuestion askToReplace)
    : root_(std::move(root))
    , askToReplace_(std::move(askToReplace))
{
}

bool ComponentGenerator::IsValidName(const std::string& name)
{
    // The name becomes both a file name and an identifier in the generated code, so it has to suit
    // both.
    return name.size() <= MaxNameLength && TemplateText::IsIdentifier(name);
}

bool ComponentGenerator::CheckName(const std::string& name, const char* what) const
{
    if (IsValidName(name))
        return true;
    // The limit is spelled out in this text and must be kept in step with MaxNameLength.
    LogMessage(std::string("A ") + what + " name must be at most 64 letters, digits and underscores, not \"" + name +
                   "\"",
               Warning);
    return false;
}

std::optional<std::string> ComponentGenerator::Fill(const std::filesystem::path& templatePath,
                                                    const std::string& name) const
{
    std::string reason;
    const auto text = TemplateText::ReadWholeFile(templatePath, &reason);
    if (!text) {
        LogMessage("The template " + templatePath.string() + " cannot be read: " + reason, Warning);
        return std::nullopt;
    }
    return TemplateText::ReplaceMarkers(*text, {{"REPLACE", name}});
}

bool ComponentGenerator::MayReplace(const std::vector<std::string>& files) const
{
    std::vector<std::string> existing;
    for (const std::string& file : files) {
        // A link counts as there, even one that leads nowhere.
        std::error_code ignored;
        // A path whose status cannot be read also counts as there, because its type is then not
        // not_found.
        if (std::filesystem::symlink_status(root_ / file, ignored).type() != std::filesystem::file_type::not_found)
            existing.push_back(file);
    }
    // One question covers all the existing files. Without a callback the answer is no, so existing
    // files are kept.
    return existing.empty() || (askToReplace_ && askToReplace_(existing));
}

GeneratorResult ComponentGenerator::GenerateComponentFiles(const std::string& name)
{
    if (!CheckName(name, "component"))
        return GeneratorResult::Failed;
    // Both templates are filled before either is tested, so when both are unreadable each gets its
    // own warning.
    const auto source = Fill(SourceTemplate(), name);
    const auto header = Fill(HeaderTemplate(), name);
    if (!source || !header)
        return GeneratorResult::Failed;
    const std::string folder = std::string(SourceFolderName) + "/";
    if (!MayReplace({folder + name + ".cpp", folder + name + ".h"}))
        return GeneratorResult::Kept;
    const std::filesystem::path sourcePath = SourceFolder() / (name + ".cpp");
    const std::filesystem::path headerPath = SourceFolder() / (name + ".h");
    // The && chain stops at the first failure: the lists are touched only after both files are
    // written, so they do not gain a component whose sources failed. Files written before a
    // failure stay on disk.
    bool written = TemplateText::ReplaceFile(sourcePath, *source) && TemplateText::ReplaceFile(headerPath, *header);
    // For the name Door this adds Component(Door), and the next step adds the include of
    // Components/Door.h.
    written = written && TemplateText::AppendLineOnce(ComponentList(), "Component(" + name + ")");
    written = written && TemplateText::AppendLineOnce(IncludeList(), "#include \"Components/" + name + ".h\"");
    if (!written)
        LogMessage("The files of the component " + name + " could not all be written", Warning);
    return written ? GeneratorResult::Created : GeneratorResult::Failed;
}

GeneratorResult ComponentGenerator::GenerateLuaComponentScript(const std::string& name, bool open)
{
    if (!CheckName(name, "script"))
        return GeneratorResult::Failed;
    // Tested before the template is read or any question is asked; the comparison is exact,
    // including case.
    if (name == LuaTemplateName) {
        LogMessage(std::string("A script cannot be named ") + LuaTemplateName +
                       ": that is the template new scripts are made from",
                   Warning);
        return GeneratorResult::Failed;
    }
    const auto script = Fill(LuaTemplate(), name);
    if (!script)
        return GeneratorResult::Failed;
    if (!MayReplace({std::string(LuaFolderName) + "/" + name + ".lua"}))
        return GeneratorResult::Kept;
    const std::filesystem::path path = LuaFolder() / (name + ".lua");
    if (!TemplateText::ReplaceFile(path, *script)) {
        LogMessage("The script " + path.string() + " could not be written", Warning);
        return GeneratorResult::Failed;
    }
    // Reached only after a successful write, so a kept or failed script is not opened. The result
    // stays Created whatever the opening does.
    if (open)
        Platform::OpenWithDefaultProgram(path.string());
    return GeneratorResult::Created;
}

GeneratorResult GenerateComponentFiles(const std::string& name)
{
    return ComponentGenerator().GenerateComponentFiles(name);
}

GeneratorResult GenerateLuaComponentScript(const std::string& name)
{
    // The open argument is left to its declared default.
    return ComponentGenerator().GenerateLuaComponentScript(name);
}

} // namespace KestrinEngine
