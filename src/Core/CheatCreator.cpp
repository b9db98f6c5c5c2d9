// The cheat list and its script generator.
#include "Core/CheatCreator.h"

#include "Core/Messages.h"
#include "Core/TemplateText.h"

namespace KestrinEngine {

CheatCreator::CheatCreator(std::filesystem::path scriptFolder) : scriptFolder_(std::move(scriptFolder))
{
}

bool CheatCreator::AddCheat(std::string command, std::string key, std::string name)
{
    if (!TemplateText::IsIdentifier(name)) {
        LogMessage("A cheat's name must be letters, digits and underscores, not \"" + name + "\"", Warning);
        return false;
    }
    if (!TemplateText::IsLuaName(key)) {
        LogMessage("The cheat " + name + " needs the name of a key, not \"" + key + "\"", Warning);
        return false;
    }
    cheats_.push_back(std::make_unique<Cheat>(std::move(command), std::move(key), std::move(name)));
    return true;
}

void CheatCreator::RemoveCheat(const std::string& name)
{
    for (auto& cheat : cheats_) {
        if (cheat->name == name) {
            std::swap(cheat, cheats_.back());
            cheats_.pop_back();
            return;
        }
    }
}

std::string CheatCreator::BuildScript(const std::string& templateText) const
{
    std::string properties;
    std::string checks;
    for (std::size_t i = 0; i < cheats_.size(); ++i) {
        const Cheat& cheat = *cheats_[i];
        const std::string escaped = TemplateText::EscapeLuaString(cheat.command);
        properties += "--[[ PROPERTY(bool) ]]--\n";
        properties += "can" + cheat.name + " = true\n";
        properties += "\n";
        properties += "command" + std::to_string(i) + " = \"" + escaped + "\"\n";
        properties += "\n";
        checks += "if (event.Input:KeyTriggered(Keys." + cheat.key + ") and can" + cheat.name + " == true)" +
                  " then Kestrin:ExecuteLuaString(\"" + escaped + "\") end\n";
        checks += "\n";
    }
    return TemplateText::ReplaceMarkers(templateText, {{"REPLACE_1", properties}, {"REPLACE_2", checks}});
}

bool CheatCreator::WriteCheatScript()
{
    const auto templateText = TemplateText::ReadWholeFile(TemplatePath());
    if (!templateText) {
        LogMessage("The cheat template " + TemplatePath().string() +
                       " cannot be read; the cheat script was not written",
                   Warning);
        return false;
    }
    if (!TemplateText::ReplaceFile(ScriptPath(), BuildScript(*templateText))) {
        LogMessage("The cheat script " + ScriptPath().string() + " cannot be written", Warning);
        return false;
    }
    return true;
}

} // namespace KestrinEngine
