// The back window's greeting.
#include "EditorUI/EditorGreeting.h"

#include "Platform/OS/KeyValueFile.h"
#include "Platform/OS/KnownFolders.h"
#include "Platform/OS/TrimBlanks.h"

#include <cstdlib>
#include <ctime>
#include <random>
#include <sstream>

namespace KestrinEngine {

namespace {

// Finds the greeting table, reads it and builds a greeting for a login name. LoadTable splits each
// value at ';' and the word lists at '|', and keeps either a fixed text or four filled lists;
// Greet then looks the login up and joins one drawn word from each list.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(Platform::TrimBlanks(part));
    }
    return parts;
}

std::vector<std::string> WordList(const std::string& text)
{
    std::vector<std::string> words;
    for (std::string& word : Split(text, '|')) {
        // Blank items go, so "Hello||Howdy" gives two words and a list of blanks gives none.
        if (!word.empty()) {
            words.push_back(std::move(word));
        }
    }
    return words;
}

// The list must not be empty, since the remainder would divide by zero; LoadTable sees to that. A
// draw of 7 from 3 words takes index 1.
const std::string& Pick(const std::vector<std::string>& list, unsigned draw)
{
    return list[draw % list.size()];
}

} // namespace

std::filesystem::path EditorGreeting::TablePath()
{
    // A variable set to nothing counts as unset. Without a config folder the path is empty, which
    // LoadTable turns into an empty table.
    if (const char* path = std::getenv("KESTRIN_GREETINGS_CONFIG"); path && *path) {
        return path;
    }
    const std::filesystem::path config = Platform::GetConfigFolder();
    return config.empty() ? std::filesystem::path() : config / "idrazel" / "greetings.conf";
}

GreetingTable EditorGreeting::LoadTable(const std::filesystem::path& path)
{
    GreetingTable table;
    if (path.empty()) {
        return table;
    }
    for (const auto& [login, value] : Platform::ReadKeyValueFile(path)) {
        if (login.empty() || value.empty()) {
            continue;
        }
        const std::vector<std::string> fields = Split(value, ';');
        // Any other number of fields makes the whole value a fixed greeting, semicolons included.
        if (fields.size() != 5) {
            table[login].text = value;
            continue;
        }
        GreetingEntry entry;
        entry.openings = WordList(fields[0]);
        entry.withThe = fields[1] == "the";
        entry.firstWords = WordList(fields[2]);
        entry.secondWords = WordList(fields[3]);
        entry.titles = WordList(fields[4]);
        if (!entry.openings.empty() && !entry.firstWords.empty() && !entry.secondWords.empty() &&
            !entry.titles.empty()) {
            table[login] = std::move(entry);
        }
    }
    return table;
}

std::string EditorGreeting::Greet(const std::string& login, const GreetingTable& table,
                                  const std::function<unsigned()>& draw)
{
    const auto found = table.find(login);
    if (found == table.end()) {
        return "Welcome, " + login;
    }
    const GreetingEntry& entry = found->second;
    if (!entry.text.empty()) {
        return entry.text;
    }
    // Each draw has its own statement because the operands of one expression have no fixed order
    // of evaluation, and the same draws must give the same greeting.
    const std::string& title = Pick(entry.titles, draw());
    const std::string& opening = Pick(entry.openings, draw());
    const std::string& first = Pick(entry.firstWords, draw());
    const std::string& second = Pick(entry.secondWords, draw());
    return opening + (entry.withThe ? " the " : " ") + first + " " + second + " " + title + ".";
}

std::string EditorGreeting::Greet(const std::string& login, const GreetingTable& table)
{
    std::mt19937 random(static_cast<std::mt19937::result_type>(std::time(nullptr)));
    return Greet(login, table, [&random] { return static_cast<unsigned>(random()); });
}

} // namespace KestrinEngine
