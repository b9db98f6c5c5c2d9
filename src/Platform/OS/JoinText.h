// Joining names into one line of a message ("Sound, Project, Game Start").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KestrinEngine::Platform {

// The parts in order, with `separator` between each two.
std::string JoinText(const std::vector<std::string>& parts, std::string_view separator);

} // namespace KestrinEngine::Platform
