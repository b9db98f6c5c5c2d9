// Starting the project's scripts and telling how they ended.
#include "EditorUI/ProjectScriptRuns.h"

#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorMessageLines.h"
#include "Platform/OS/Process.h"
#include "Platform/OS/ProjectScript.h"

#include <algorithm>
#include <optional>
#include <string>

namespace KestrinEngine {

// Keeps one entry for each started script in running_: Start adds it once the platform layer
// reports a process, Poll removes it when that process has ended, and the script's name is the key
// that stops a second start. Both report through messages_, which is held by reference and so must
// outlive this object. The destructor hands each process still in the list to
// Platform::ReleaseProcess without polling it.
ProjectScriptRuns::~ProjectScriptRuns()
{
    for (const Run& run : running_)
        Platform::ReleaseProcess(run.process);
}

bool ProjectScriptRuns::IsRunning(const std::string& script) const
{
    return std::any_of(running_.begin(), running_.end(), [&script](const Run& run) { return run.script == script; });
}

bool ProjectScriptRuns::Start(const std::string& script)
{
    if (IsRunning(script)) {
        messages_.Push(EditorColours::Yellow, script + " is still running: wait for it to end.");
        return false;
    }
    const Platform::ProjectScriptStart start = Platform::RunProjectScript(script);
    switch (start.result) {
    case Platform::ProjectScriptResult::Started:
        running_.push_back({script, start.process});
        messages_.Push(EditorColours::White, "Started " + script + "; this window says when it ends.");
        return true;
    case Platform::ProjectScriptResult::Missing:
        messages_.Push(EditorColours::Red, "Error: There is no executable " + script + " in the project folder.");
        return false;
    case Platform::ProjectScriptResult::NotStarted:
        messages_.Push(EditorColours::Red, "Error: " + script + " could not be started.");
        return false;
    }
    return false;
}

void ProjectScriptRuns::Poll()
{
    using Kind = Platform::ProcessEnd::Kind;
    for (auto run = running_.begin(); run != running_.end();) {
        // An empty result means the process has not ended, so the entry stays and is asked again
        // at the next call.
        const std::optional<Platform::ProcessEnd> end = Platform::PollProcess(run->process);
        if (!end) {
            ++run;
            continue;
        }
        // This refers into the entry itself, so the messages must be built before the erase below
        // destroys the string.
        const std::string& script = run->script;
        if (end->Succeeded())
            messages_.Push(EditorColours::Green, script + " ended: done (exit status 0).");
        else if (end->kind == Kind::Exited)
            messages_.Push(EditorColours::Red,
                           "Error: " + script + " failed (exit status " + std::to_string(end->code) + ").");
        else if (end->kind == Kind::Signalled)
            messages_.Push(EditorColours::Red,
                           "Error: " + script + " was stopped by signal " + std::to_string(end->code) + ".");
        else
            messages_.Push(EditorColours::Red, "Error: " + script + " ended, but how is not known.");
        // erase gives back the entry after the removed one, which is why only the branch for a
        // running script advances the iterator.
        run = running_.erase(run);
    }
}

} // namespace KestrinEngine
