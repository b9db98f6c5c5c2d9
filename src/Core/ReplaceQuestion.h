// The question asked before a generator replaces files that are already there: a Yes/No box whose text
// names them, with No as the default, so a headless run keeps them (unless KESTRIN_MESSAGE_BOX_ANSWER says
// "yes"). Generators take the question as a function so that callers and tests can answer it themselves,
// and tell by their result whether they wrote, kept what was there, or failed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace KestrinEngine {

enum class GeneratorResult {
    Created, // the files are written
    Kept, // files of that name were there and the user kept them: nothing is written
    Failed, // refused or not written, with a warning
};

// Asked with the files (as the user knows them) that would be replaced; true replaces them.
using ReplaceQuestion = std::function<bool(const std::vector<std::string>& files)>;

// "The file X already exists. Replace it?", or for several "The files X and Y already exist. Replace them?".
std::string ReplaceQuestionText(const std::vector<std::string>& files);

// The box, titled "Replace File"; true for Yes.
bool AskToReplace(const std::vector<std::string>& files);

} // namespace KestrinEngine
