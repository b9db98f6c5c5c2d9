// The order of the project's spaces in its files.
#include "Serialization/EditorLink.h"

#include <algorithm>

namespace KestrinEngine {

// Keeps an ordered list of space names in step with the unordered set of them: a stored order of
// C, A, B and a set of A, C, E, D give C, A, D, E, which also becomes the stored order.
std::vector<std::string> EditorLink::ListSpaces()
{
    const std::unordered_set<std::string>& spaces = SpaceNames();
    std::vector<std::string>& order = SpaceOrder();
    std::vector<std::string> listed;
    for (const std::string& name : order) {
        if (spaces.count(name) != 0 && std::find(listed.begin(), listed.end(), name) == listed.end()) {
            listed.push_back(name);
        }
    }
    std::vector<std::string> added;
    for (const std::string& name : spaces) {
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
            added.push_back(name);
        }
    }
    // An unordered set iterates in no fixed order, so without this sort the new names could be
    // listed differently from run to run.
    std::sort(added.begin(), added.end());
    listed.insert(listed.end(), added.begin(), added.end());
    order = listed;
    return listed;
}

void EditorLink::AddListedSpace(const std::string& name)
{
    SpaceNames().insert(name);
    std::vector<std::string>& order = SpaceOrder();
    if (std::find(order.begin(), order.end(), name) == order.end()) {
        order.push_back(name);
    }
}

} // namespace KestrinEngine
