// Trimming of the blanks around values read from the system's and the user's text files.
#pragma once

#include <string>

namespace KestrinEngine::Platform {

// `text` without leading spaces and tabs and without trailing spaces, tabs and carriage returns.
std::string TrimBlanks(const std::string& text);

} // namespace KestrinEngine::Platform
