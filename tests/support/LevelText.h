// Comparing level texts: an entry's key holds its object's id, which a load renews, so comparisons blank
// the keys of the entries and keep everything else.
#pragma once

#include <string>

namespace KestrinTest {

std::string WithoutObjectKeys(const std::string& level);

} // namespace KestrinTest
