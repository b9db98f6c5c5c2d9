// The layering check: reading the arrow table and walking the includes of src/.
#include "LayeringCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace KestrinTest {

namespace {

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t`");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t`");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|'))
        cells.push_back(Trim(cell));
    if (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

bool IsSourceFile(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".c";
}

// True when the table lets `from` include `to`.
bool Allowed(const LayeringCheck::ArrowTable& table, const std::string& from, const std::string& to)
{
    if (from == to)
        return true;
    const auto row = table.find(from);
    if (row == table.end())
        return false;
    const std::set<std::string>& may = row->second;
    if (may.count("every layer") || may.count(to))
        return true;
    return to.rfind("Platform/", 0) == 0 && may.count("Platform");
}

} // namespace

LayeringCheck::ArrowTable LayeringCheck::ReadTable(const std::string& markdown)
{
    ArrowTable table;
    std::stringstream lines(markdown);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (!inTable) {
            const std::vector<std::string> header = Cells(line);
            inTable = line.rfind("|", 0) == 0 && !header.empty() && header.front() == "layer";
            continue;
        }
        if (line.rfind("|", 0) != 0)
            break;
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() < 2 || cells.front().find_first_not_of("-: ") == std::string::npos)
            continue; // the separator row
        std::set<std::string>& may = table[cells.front()];
        std::stringstream list(cells.back());
        std::string entry;
        while (std::getline(list, entry, ',')) {
            entry = Trim(entry);
            if (!entry.empty() && entry != "—")
                may.insert(entry);
        }
    }
    return table;
}

std::string LayeringCheck::LayerOf(const std::filesystem::path& relativePath)
{
    std::vector<std::string> parts;
    for (const auto& part : relativePath)
        parts.push_back(part.string());
    if (parts.size() == 1)
        return parts.front() == "main.cpp" ? "main" : "Game";
    if (parts.front() == "Platform")
        return parts.size() > 2 ? "Platform/" + parts[1] : std::string();
    return parts.front();
}

std::vector<std::string> LayeringCheck::Check(const std::filesystem::path& sourceRoot, const ArrowTable& table)
{
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot))
        if (entry.is_regular_file() && IsSourceFile(entry.path()))
            files.push_back(std::filesystem::relative(entry.path(), sourceRoot));
    std::sort(files.begin(), files.end());

    std::vector<std::string> faults;
    for (const std::filesystem::path& file : files) {
        const std::string name = "src/" + file.generic_string();
        const std::string layer = LayerOf(file);
        if (layer.empty() || !table.count(layer)) {
            faults.push_back(name + ": belongs to no layer of the table");
            continue;
        }
        std::ifstream in(sourceRoot / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const std::filesystem::path included = match[1].str();
            // Includes that are not files of src/ (the component list, system headers) have no layer.
            if (!std::filesystem::is_regular_file(sourceRoot / included))
                continue;
            const std::string target = LayerOf(included);
            if (!Allowed(table, layer, target))
                faults.push_back(name + ":" + std::to_string(number) + ": " + layer + " may not include " +
                                 included.generic_string() + " (" + target + ")");
        }
    }
    return faults;
}

} // namespace KestrinTest
