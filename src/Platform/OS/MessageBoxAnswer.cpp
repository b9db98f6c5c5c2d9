// The headless answer of message boxes.
#include "Platform/OS/MessageBoxAnswer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace KestrinEngine::Platform {

namespace {

// Turns the text of KESTRIN_MESSAGE_BOX_ANSWER into a button index. The entries are searched for
// an answer that fits the title, then the labels for that answer. Button labels are compared
// without regard to case, but titles must match exactly.
bool SameLetters(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

int HeadlessMessageBoxAnswer(const std::vector<std::string>& labels, int defaultButton)
{
    // Without a title, entries meant for a named box do not match, so the plain answer applies.
    return HeadlessMessageBoxAnswer("", labels, defaultButton);
}

int HeadlessMessageBoxAnswer(const std::string& title, const std::vector<std::string>& labels, int defaultButton)
{
    const char* setting = std::getenv("KESTRIN_MESSAGE_BOX_ANSWER");
    if (setting == nullptr || *setting == '\0')
        return defaultButton;
    // The answer for this title when one is given, else the answer for every box.
    std::string answer;
    std::istringstream entries(setting);
    // With "yes;Replace File=no", the title "Replace File" first takes "yes", then "no" and stops;
    // any other title without an entry keeps "yes". A matching title wins wherever it stands, and
    // of several plain answers the last one read counts.
    for (std::string entry; std::getline(entries, entry, ';');) {
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos) {
            answer = entry;
        } else if (entry.compare(0, equals, title) == 0) {
            answer = entry.substr(equals + 1);
            break;
        }
    }
    // The first matching label wins. An answer that names no button, such as "cancel" for a Yes/No
    // box, falls through to the default.
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (SameLetters(labels[i], answer))
            return static_cast<int>(i);
    return defaultButton;
}

} // namespace KestrinEngine::Platform
