// Component scripts: compiling through ScriptLoader, the PROPERTY scan, instances and hot swap.
#include "Scripting/LuaScript.h"

#include "Core/Messages.h"
#include "Platform/OS/WholeFile.h"
#include "Scripting/LuaComponent.h"
#include "Scripting/LuaEngine.h"

#include <algorithm>
#include <sstream>

namespace KestrinEngine {

namespace {

constexpr const char* ComponentPrefix = "Components/";
constexpr const char* ScriptSuffix = ".lua";

} // namespace

Lua::LuaRef CallScriptLoader(const std::string& path)
{
    if (scriptLoaderRef == nullptr)
        throw Lua::LuaException("the script loader is not set up");
    return scriptLoaderRef->Call(path);
}

LuaScript::LuaScript(const char* name, int priority)
    : Resource(name, priority)
    , loader_(scriptLoaderRef != nullptr ? scriptLoaderRef->State() : nullptr)
{
}

LuaScript::~LuaScript()
{
    loader_.SetNil();
}

std::string LuaScript::GetScriptName() const
{
    std::string name = GetName();
    const std::string prefix = ComponentPrefix;
    const std::string suffix = ScriptSuffix;
    if (name.compare(0, prefix.size(), prefix) == 0)
        name.erase(0, prefix.size());
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

std::vector<LuaProperty> LuaScript::ScanProperties(std::istream& text)
{
    std::vector<LuaProperty> found;
    std::string word;
    while (text >> word) {
        if (word.size() <= 12 || word.compare(0, 8, "PROPERTY") != 0)
            continue;
        const std::size_t close = word.rfind(')');
        const std::string type = close == std::string::npos || close < 9 ? word.substr(9) : word.substr(9, close - 9);
        // The word after the marker is the comment's closing mark; the one after that is the name. Near the
        // end of the text the name is the last word that could be read, or empty.
        std::string name;
        text >> name;
        text >> name;
        found.push_back(LuaProperty{name, type});
    }
    return found;
}

void LuaScript::ReportLoadProblem(const std::string& path, const std::string& detail)
{
    // ScriptLoader raises one kind of error for a file that is missing, does not compile or fails while its
    // chunk runs; compiling it once more tells them apart.
    lua_State* L = loader_.State();
    bool compiles = true;
    if (L != nullptr) {
        compiles = luaL_loadfile(L, path.c_str()) == 0;
        lua_pop(L, 1); // the compiled chunk or the compiler's message
    }
    const Platform::WholeFile file = Platform::ReadWholeFile(path);
    if (file.missing) {
        loadProblem_ = "was not found";
    } else if (!file) {
        loadProblem_ = "could not be read";
        LogMessage(GetName() + " " + loadProblem_ + " (" + file.error + "): " + detail, Error);
        return;
    } else {
        loadProblem_ = compiles ? "raised an error while loading" : "failed to compile";
    }
    LogMessage(GetName() + " " + loadProblem_ + ": " + detail, Error);
}

void LuaScript::Load()
{
    const auto path = GetPath();
    if (!path) {
        loadProblem_ = "was not found";
        LogMessage(GetName() + " " + loadProblem_ + ": the name is not that of a file below " + GetDirectory(), Error);
        return;
    }
    const std::string pathText = path->generic_string();
    try {
        loader_ = CallScriptLoader(pathText);
        const Platform::WholeFile file = Platform::ReadWholeFile(pathText);
        properties_.clear();
        if (!file) {
            loadProblem_ = file.missing ? "was not found" : "could not be read";
            if (!file.missing)
                LogMessage(GetName() + " " + loadProblem_ + ": " + file.error, Error);
            return;
        }
        std::istringstream text(file.text);
        properties_ = ScanProperties(text);
        if (!loader_.IsTable()) {
            loadProblem_ = "failed to compile";
            LogMessage(GetName() + " " + loadProblem_ + ": its loader made no instance table", Error);
            return;
        }
        loadProblem_.clear();
        const bool reload = IsLoaded();
        SetLoaded();
        if (reload) {
            // A second load hot-swaps every user; the list is walked as it was, since a swap may change it.
            const std::string scriptName = GetScriptName();
            const std::vector<LuaComponent*> users = users_;
            for (LuaComponent* user : users)
                user->SwapScript(scriptName);
        }
    } catch (const Lua::LuaException& error) {
        if (IsLoaded())
            LogMessage(GetName() + ": " + error.what(), Error);
        else
            ReportLoadProblem(pathText, error.what());
    }
}

Lua::LuaRef LuaScript::AddUser(LuaComponent* user)
{
    users_.push_back(user);
    return GetCopy();
}

void LuaScript::RemoveUser(LuaComponent* user, bool everyOccurrence)
{
    if (everyOccurrence) {
        users_.erase(std::remove(users_.begin(), users_.end(), user), users_.end());
        return;
    }
    const auto found = std::find(users_.begin(), users_.end(), user);
    if (found != users_.end())
        users_.erase(found);
}

Lua::LuaRef LuaScript::GetCopy()
{
    lua_State* L = scriptLoaderRef != nullptr ? scriptLoaderRef->State() : loader_.State();
    if (!IsLoaded())
        return Lua::LuaRef(L);
    const auto path = GetPath();
    try {
        return CallScriptLoader(path ? path->generic_string() : GetDirectory() + GetName());
    } catch (const Lua::LuaException& error) {
        LogMessage(std::string("LUA EXCEPTION : GetCopy in KestrinEngine::LuaScript::GetCopy: ") + error.what(), Error);
        return Lua::LuaRef(L);
    }
}

} // namespace KestrinEngine
