// The headless answer of message boxes.
#include "Platform/OS/MessageBoxAnswer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace KestrinEngine::Platform {

namespace {

bool SameLetters(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

int HeadlessMessageBoxAnswer(const std::vector<std::string>& labels, int defaultButton)
{
    const char* answer = std::getenv("KESTRIN_MESSAGE_BOX_ANSWER");
    if (answer == nullptr || *answer == '\0')
        return defaultButton;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (SameLetters(labels[i], answer))
            return static_cast<int>(i);
    return defaultButton;
}

} // namespace KestrinEngine::Platform
