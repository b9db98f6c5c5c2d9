// The question before files are replaced.
#include "Core/ReplaceQuestion.h"

#include "Platform/OS/MessageBox.h"

namespace KestrinEngine {

std::string ReplaceQuestionText(const std::vector<std::string>& files)
{
    if (files.size() == 1)
        return "The file " + files.front() + " already exists. Replace it?";
    std::string names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // For three files a, b and c the text reads "a, b and c": nothing goes before the first
        // name, a comma before each middle one, and " and " only where i + 1 reaches the count.
        if (i > 0)
            names += i + 1 == files.size() ? " and " : ", ";
        names += files[i];
    }
    return "The files " + names + " already exist. Replace them?";
}

bool AskToReplace(const std::vector<std::string>& files)
{
    return Platform::AskYesNo("Replace File", ReplaceQuestionText(files), false);
}

} // namespace KestrinEngine
