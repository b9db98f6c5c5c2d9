// The greeting on the editor's back window. The installation's greeting table gives a login name either one
// fixed greeting or word lists that make a new one at every rebuild of the bar: "<opening><separator><first
// word> <second word> <title>.". A login name without an entry is greeted "Welcome, <login>".
//
// The table is the file KESTRIN_GREETINGS_CONFIG, else $XDG_CONFIG_HOME/idrazel/greetings.conf, one login a
// line: "alice = Good luck, Alice!" for a fixed greeting, or five fields split by ';' for word lists, each a
// list split by '|': "bob = Hello|Howdy ; the ; brave|mighty ; level|world ; builder|designer" (openings; "the"
// for the separator " the ", anything else for " "; first words; second words; titles).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace KestrinEngine {

struct GreetingEntry {
    std::string text; // the fixed greeting; the word lists are used when it is empty
    std::vector<std::string> openings;
    bool withThe = false;
    std::vector<std::string> firstWords;
    std::vector<std::string> secondWords;
    std::vector<std::string> titles;
};

using GreetingTable = std::map<std::string, GreetingEntry>;

class EditorGreeting {
public:
    static std::filesystem::path TablePath();
    // The installation's table; empty without a file. Entries whose word lists are incomplete are left out.
    static GreetingTable LoadTable(const std::filesystem::path& path = TablePath());

    // The greeting for the login name (compared exactly). `draw` gives one non-negative random number per
    // list, taken for the titles, the openings, the first words and the second words in that order.
    static std::string Greet(const std::string& login, const GreetingTable& table,
                             const std::function<unsigned()>& draw);
    // The same with random draws seeded from the clock.
    static std::string Greet(const std::string& login, const GreetingTable& table);
};

} // namespace KestrinEngine
