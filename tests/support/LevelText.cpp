// Level text comparison helpers.
#include "support/LevelText.h"

#include <sstream>

namespace KestrinTest {

// Copies a level text line by line, giving entry lines one fixed key and ending each line with a
// newline.
std::string WithoutObjectKeys(const std::string& level)
{
    std::istringstream lines(level);
    std::string line;
    std::string result;
    while (std::getline(lines, line)) {
        // Prefix and suffix take 5 and 4 characters, so nine is the shortest match.
        const bool entryKey =
            line.size() > 8 && line.rfind("    \"", 0) == 0 && line.compare(line.size() - 4, 4, "\": {") == 0;
        result += (entryKey ? std::string("    \"<key>\": {") : line) + "\n";
    }
    return result;
}

} // namespace KestrinTest
