// A sound bank file dropped on the Banks panel, once it is in Resources/Banks (ResourceImport): it joins the
// bank list only when it loads and is no bank listed already. A bank of the list is known by its file (the
// same file, or a copy of its bytes, which would load its events a second time) and by its name, the bank's
// file name without ".bank". A file that does not join the list leaves no copy behind: a copy this drop
// made is removed, a file that was in the folder before is kept.
#pragma once

#include "EditorUI/Widgets/ResourceImport.h"

#include <functional>
#include <string>

namespace KestrinEngine {

class BankEngine;

namespace BankImport {

enum class Outcome {
    Added, // listed now, with its events
    AlreadyListed, // the file or its bytes are a listed bank's: nothing added
    NameTaken, // another bank of the list has that name: nothing added
    DidNotLoad, // the file is no bank that loads: nothing added
    NoSoundEngine // there is no bank list to add to
};

// Adds the imported file to the bank list when it may join it, telling the user what happened through
// `tell` (colour, line): green for an added bank, yellow for one listed already, red for a refusal.
Outcome AddImportedBank(BankEngine* banks, const ResourceImport::ImportResult& imported,
                        const std::function<void(int colour, const std::string& line)>& tell);

} // namespace BankImport
} // namespace KestrinEngine
