// Dropped sound banks joining the bank list.
#include "EditorUI/Editing/BankImport.h"

#include "AudioEngine/BankEngine.h"
#include "EditorUI/Widgets/EditorColours.h"

#include <memory>
#include <system_error>

namespace KestrinEngine::BankImport {

namespace {

// A copy this drop made goes again; a file the folder held before stays. Tells what became of it.
std::string RemoveCopy(const ResourceImport::ImportResult& imported)
{
    // Only a file copied by this drop may be deleted. Any other outcome gives an empty string, so
    // the caller's message simply ends without a remark about a copy.
    if (imported.outcome != ResourceImport::ImportOutcome::Copied)
        return std::string();
    std::error_code error;
    if (std::filesystem::remove(imported.target, error))
        return " Its copy in Resources/Banks was removed.";
    return " Its copy " + imported.target.generic_string() + " could not be removed: " + error.message() + ".";
}

} // namespace

// The checks run from the cheapest refusal to the actual load, and each refusal calls RemoveCopy
// while building its message, so the copy has been dealt with before the user is told.
Outcome AddImportedBank(BankEngine* banks, const ResourceImport::ImportResult& imported,
                        const std::function<void(int colour, const std::string& line)>& tell)
{
    const std::string fileName = imported.target.filename().string();
    const std::string name = ResourceImport::BareNameOf(fileName);
    if (banks == nullptr) {
        tell(EditorColours::Red, "Error: There is no sound engine to load " + fileName + " into." + RemoveCopy(imported));
        return Outcome::NoSoundEngine;
    }
    // Asked before the name check: a listed file dropped again would usually match by name too,
    // and would then be refused in red as a name clash.
    if (const BankCue* listed = banks->FindBankOfFile(imported.target)) {
        tell(EditorColours::Yellow, "The bank " + fileName + " is loaded already, as " + listed->GetName() +
                                        ": it was not added again." + RemoveCopy(imported));
        return Outcome::AlreadyListed;
    }
    if (banks->FindBank(name) != nullptr) {
        tell(EditorColours::Red, "Error: A bank named " + name + " is listed already; rename " + fileName +
                                     " to add it." + RemoveCopy(imported));
        return Outcome::NameTaken;
    }
    // The cue is held outside the list until it proves to have a bank; on failure the unique_ptr
    // destroys it on return.
    auto bank = std::make_unique<BankCue>(name, fileName);
    if (!bank->HasBank()) {
        tell(EditorColours::Red, "Error: " + fileName + " did not load as a sound bank, so it was not added." +
                                     RemoveCopy(imported));
        return Outcome::DidNotLoad;
    }
    // The event count must be read before the move below, which leaves the pointer null. One event
    // gives "(1 event)", while none or three give "(0 events)" or "(3 events)".
    tell(EditorColours::Green, "Added the bank " + name + " (" + std::to_string(bank->eventPaths.size()) +
                                   (bank->eventPaths.size() == 1 ? " event)" : " events)"));
    banks->banks.push_back(std::move(bank));
    return Outcome::Added;
}

} // namespace KestrinEngine::BankImport
