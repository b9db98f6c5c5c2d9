// Generators of new component types from templates.
#include "Core/ComponentGenerator.h"

#include "Core/Messages.h"
#include "Core/TemplateText.h"
#include "Platform/OS/Process.h"

namespace KestrinEngine {

ComponentGenerator::ComponentGenerator(std::filesystem::path root) : root_(std::move(root))
{
}

bool ComponentGenerator::IsValidName(const std::string& name)
{
    // A name of 64 characters passes and one of 65 does not; an empty name is left to
    // IsIdentifier.
    return name.size() <= MaxNameLength && TemplateText::IsIdentifier(name);
}

bool ComponentGenerator::CheckName(const std::string& name, const char* what) const
{
    if (IsValidName(name))
        return true;
    // The limit is written out in this text, so it has to change together with MaxNameLength.
    LogMessage(std::string("A ") + what + " name must be at most 64 letters, digits and underscores, not \"" + name +
                   "\"",
               Warning);
    return false;
}

// Logs its own warning when the template cannot be read, so callers just stop on an empty result.
std::optional<std::string> ComponentGenerator::Fill(const std::filesystem::path& templatePath,
                                                    const std::string& name) const
{
    const auto text = TemplateText::ReadWholeFile(templatePath);
    if (!text) {
        LogMessage("The template " + templatePath.string() + " cannot be read", Warning);
        return std::nullopt;
    }
    return TemplateText::ReplaceMarkers(*text, {{"REPLACE", name}});
}

bool ComponentGenerator::GenerateComponentFiles(const std::string& name)
{
    if (!CheckName(name, "component"))
        return false;
    // Both templates are filled before anything is written, so a missing one leaves the source
    // folder and the lists untouched. Both calls run before the test, so two missing templates
    // give two warnings.
    const auto source = Fill(SourceTemplate(), name);
    const auto header = Fill(HeaderTemplate(), name);
    if (!source || !header)
        return false;
    const std::filesystem::path sourcePath = SourceFolder() / (name + ".cpp");
    const std::filesystem::path headerPath = SourceFolder() / (name + ".h");
    // Each step runs only if the ones before it succeeded. For the name Door, Door.cpp and Door.h
    // come first, then "Component(Door)" and the include line, so the lists never gain a type
    // whose files failed to be written. Steps already done are not undone when a later one fails.
    bool written = TemplateText::ReplaceFile(sourcePath, *source) && TemplateText::ReplaceFile(headerPath, *header);
    written = written && TemplateText::AppendLineOnce(ComponentList(), "Component(" + name + ")");
    written = written && TemplateText::AppendLineOnce(IncludeList(), "#include \"Components/" + name + ".h\"");
    if (!written)
        LogMessage("The files of the component " + name + " could not all be written", Warning);
    return written;
}

bool ComponentGenerator::GenerateLuaComponentScript(const std::string& name, bool open)
{
    if (!CheckName(name, "script"))
        return false;
    const auto script = Fill(LuaTemplate(), name);
    if (!script)
        return false;
    const std::filesystem::path path = LuaFolder() / (name + ".lua");
    if (!TemplateText::ReplaceFile(path, *script)) {
        LogMessage("The script " + path.string() + " could not be written", Warning);
        return false;
    }
    // Opening comes after the write, so the program finds the finished file; its outcome does not
    // affect the result.
    if (open)
        Platform::OpenWithDefaultProgram(path.string());
    return true;
}

bool GenerateComponentFiles(const std::string& name)
{
    return ComponentGenerator().GenerateComponentFiles(name);
}

bool GenerateLuaComponentScript(const std::string& name)
{
    // Leaves `open` at its default, so the new script is also opened for editing.
    return ComponentGenerator().GenerateLuaComponentScript(name);
}

} // namespace KestrinEngine
