// The layering check: reading the arrow table and walking the includes of src/.
#include "LayeringCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace KestrinTest {

namespace {

// Turns a Markdown table of layers into maps and holds the C and C++ sources below a root to them.
// CheckTree reads the README, ReadTable parses it, and Check walks the sorted source files:
// LayerOf finds a file's layer, LogicalLines joins its continued lines, ReadInclude and Resolve
// turn an include into a file, and Allows judges the pair of layers. CheckDeclarations takes a
// similar path with class names in place of includes. The table is passed from call to call rather
// than stored, and findings come back as text lines, an empty list meaning none.
std::string Trim(const std::string& text, const char* strip = " \t`")
{
    const auto first = text.find_first_not_of(strip);
    // A text made only of strip characters ends here; substr would throw if it were given npos as
    // its start.
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(strip);
    return text.substr(first, last - first + 1);
}

// The cells of a table row, without the spaces around them.
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    // A row opens with a bar, so this read takes the empty text before it: "| a | b |" then yields
    // "a" and "b".
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|'))
        cells.push_back(Trim(cell, " \t"));
    // A space after the closing bar reads as one more, empty cell, which would otherwise pass for
    // the last column.
    if (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

// The folders of a folder cell below src/: each entry in backticks ("`Game`, and the engine files directly in
// `src/`"), or the comma-separated entries of a cell without any; "src/" itself gives "".
std::vector<std::string> Folders(const std::string& cell)
{
    std::vector<std::string> entries;
    static const std::regex quoted("`([^`]*)`");
    for (auto match = std::sregex_iterator(cell.begin(), cell.end(), quoted); match != std::sregex_iterator(); ++match)
        entries.push_back((*match)[1].str());
    // ReadTable also passes a bare layer name whose backticks are already trimmed off, and it is
    // split here.
    if (entries.empty()) {
        std::stringstream list(cell);
        std::string entry;
        while (std::getline(list, entry, ','))
            entries.push_back(entry);
    }
    std::vector<std::string> folders;
    for (std::string entry : entries) {
        // "src/Core/" loses its slash and then its prefix to become "Core", while "src/" becomes
        // "src" and then "".
        entry = Trim(entry, " \t/");
        if (entry == "src")
            entry.clear();
        else if (entry.rfind("src/", 0) == 0)
            entry = entry.substr(4);
        folders.push_back(entry);
    }
    return folders;
}

bool IsSourceFile(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".c";
}

// The lines of a file with each backslash-continued line joined to the next, numbered from 1 by the line
// they start on.
std::vector<std::pair<int, std::string>> LogicalLines(const std::filesystem::path& file)
{
    std::vector<std::pair<int, std::string>> lines;
    std::ifstream in(file);
    std::string line;
    bool continued = false;
    for (int number = 1; std::getline(in, line); ++number) {
        // The carriage return of a CRLF file goes first, or it would hide a backslash that ends
        // the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The flag is set only after a line has been stored, so back() has an element here.
        if (continued)
            lines.back().second += line;
        else
            lines.emplace_back(number, line);
        // The joined text is tested, so a chain of three lines ends as one entry under the first
        // line's number.
        continued = !lines.back().second.empty() && lines.back().second.back() == '\\';
        if (continued)
            lines.back().second.pop_back();
    }
    return lines;
}

// What an include names: the path between its quotes or brackets, or the macro it names instead.
struct IncludeName {
    enum Kind {
        Quoted,
        Angled,
        Macro
    } kind;
    std::string name;
};

// The include of a line, when the line is an #include directive.
bool ReadInclude(const std::string& line, IncludeName& include)
{
    // The word boundary after "include" keeps longer words such as "include_next" from matching.
    static const std::regex directive(R"(^\s*(#|%:)\s*include\b\s*(.*)$)");
    // A plain search first spares the regex on lines that cannot match.
    if (line.find("include") == std::string::npos)
        return false;
    std::smatch match;
    if (!std::regex_search(line, match, directive))
        return false;
    const std::string rest = match[2].str();
    const char close = rest.empty() ? '\0' : rest.front() == '"' ? '"' : rest.front() == '<' ? '>' : '\0';
    const std::size_t end = close ? rest.find(close, 1) : std::string::npos;
    // Text that opens with neither a quote nor a bracket, or that never closes it, counts as a
    // macro, with a trailing // comment cut off. Check refuses it instead of passing over it.
    if (end == std::string::npos) {
        include = {IncludeName::Macro, Trim(rest.substr(0, rest.find("//")), " \t")};
        return true;
    }
    // For "Core/A.h" in quotes the closing quote is at index 9, so 8 characters are taken from
    // index 1.
    include = {close == '"' ? IncludeName::Quoted : IncludeName::Angled, rest.substr(1, end - 1)};
    return true;
}

// The file below `sourceRoot` that an include of `file` reaches, relative to `sourceRoot`: for quotes the
// including file's folder is searched first, then src/ (the include root of every layer); "" when the include
// reaches no file of src/. `outside` is set when it reaches an existing file outside src/ through "..".
std::filesystem::path Resolve(const std::filesystem::path& sourceRoot, const std::filesystem::path& file,
                              const IncludeName& include, bool& outside)
{
    outside = false;
    std::vector<std::filesystem::path> candidates;
    // Only quotes look beside the including file: "../Core/A.h" in Game/B.cpp becomes
    // Game/../Core/A.h and then Core/A.h.
    if (include.kind == IncludeName::Quoted)
        candidates.push_back((file.parent_path() / include.name).lexically_normal());
    candidates.push_back(std::filesystem::path(include.name).lexically_normal());
    for (const std::filesystem::path& candidate : candidates) {
        if (!std::filesystem::is_regular_file(sourceRoot / candidate))
            continue;
        // Normalizing leaves ".." in a relative path only at its front, so looking at the first
        // element is enough to see that it leaves the root.
        if (!candidate.empty() && *candidate.begin() == "..") {
            outside = true;
            return std::filesystem::path();
        }
        return candidate;
    }
    return std::filesystem::path();
}

} // namespace

// Skips lines until a header whose first cell is "layer", then takes rows up to the first line
// without a leading bar. Text after that, further tables included, is not read.
LayeringCheck::Table LayeringCheck::ReadTable(const std::string& markdown)
{
    Table table;
    std::stringstream lines(markdown);
    std::string line;
    bool inTable = false;
    std::size_t folderColumn = 0;
    std::size_t targetColumn = 0;
    while (std::getline(lines, line)) {
        if (!inTable) {
            const std::vector<std::string> header = Cells(line);
            inTable = line.rfind("|", 0) == 0 && !header.empty() && header.front() == "layer";
            folderColumn = 0;
            targetColumn = 0;
            // The first column is the layer and the last the allowed list, so neither is searched
            // and 0 can mean "no such column". The header "layer, folders, target, may include"
            // gives folder column 1 and target column 2.
            for (std::size_t column = 1; inTable && column + 1 < header.size(); ++column) {
                if (header[column].rfind("folder", 0) == 0)
                    folderColumn = column;
                if (header[column] == "target")
                    targetColumn = column;
            }
            continue;
        }
        if (line.rfind("|", 0) != 0)
            break;
        const std::vector<std::string> cells = Cells(line);
        // A row needs at least a layer and a list; one whose first cell is empty or holds only
        // dashes, colons and spaces names no layer.
        if (cells.size() < 2 || cells.front().find_first_not_of("-: ") == std::string::npos)
            continue; // the separator row
        const std::string layer = Trim(cells.front());
        // Indexing creates the entry even when the layer may include nothing, and Check relies on
        // that to know the layer. Two rows for one layer merge their sets.
        std::set<std::string>& may = table.arrows[layer];
        std::stringstream list(cells.back());
        std::string entry;
        while (std::getline(list, entry, ',')) {
            entry = Trim(entry);
            if (!entry.empty() && entry != "—")
                may.insert(entry);
        }
        const std::vector<std::string> folders =
            folderColumn && folderColumn < cells.size() ? Folders(cells[folderColumn]) : Folders(layer);
        // A folder listed in two rows belongs to the later one.
        for (const std::string& folder : folders)
            table.folders[folder] = layer;
        if (targetColumn && targetColumn < cells.size())
            table.targets[layer] = Trim(cells[targetColumn]);
    }
    return table;
}

// A layer without a row may include only itself, since the comparison of the names comes before
// the lookup.
bool LayeringCheck::Allows(const Table& table, const std::string& from, const std::string& to)
{
    if (from == to)
        return true;
    const auto row = table.arrows.find(from);
    if (row == table.arrows.end())
        return false;
    const std::set<std::string>& may = row->second;
    if (may.count("every layer") || may.count(to))
        return true;
    // The slash in the prefix matters: a row with "Platform" admits "Platform/Lua", but not a
    // layer whose name merely begins with the same letters.
    return to.rfind("Platform/", 0) == 0 && may.count("Platform");
}

// Tries every folder of the table and keeps the longest that contains the path, whatever order the
// map gives.
std::string LayeringCheck::LayerOf(const Table& table, const std::filesystem::path& relativePath)
{
    const std::filesystem::path path = relativePath.lexically_normal();
    const std::string name = path.generic_string();
    // Counts path elements: "main.cpp" has 1 and "Core/Console.cpp" has 2.
    const bool directlyInSrc = std::distance(path.begin(), path.end()) == 1;
    std::string layer;
    // Starts below zero so that the folder "", of length 0, can still win for a file directly in
    // the root.
    std::ptrdiff_t longest = -1;
    for (const auto& [folder, row] : table.folders) {
        // The added slash keeps the folder "Core" from claiming a file in "CoreTools/".
        const bool inside = folder.empty() ? directlyInSrc : name == folder || name.rfind(folder + "/", 0) == 0;
        if (inside && static_cast<std::ptrdiff_t>(folder.size()) > longest) {
            longest = static_cast<std::ptrdiff_t>(folder.size());
            layer = row;
        }
    }
    return layer;
}

// Each file is judged by itself: one without a layer gives a single line and its includes are not
// read, while every other file can give one line per include.
std::vector<std::string> LayeringCheck::Check(const std::filesystem::path& sourceRoot, const Table& table)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot))
        if (entry.is_regular_file() && IsSourceFile(entry.path()))
            files.push_back(std::filesystem::relative(entry.path(), sourceRoot));
    // Directory iteration has no specified order; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());

    std::vector<std::string> faults;
    for (const std::filesystem::path& file : files) {
        const std::string name = "src/" + file.generic_string();
        const std::string layer = LayerOf(table, file);
        // ReadTable enters a layer in both maps, so the second test matters only for a table
        // filled in by other means.
        if (layer.empty() || !table.arrows.count(layer)) {
            faults.push_back(name + ": belongs to no layer of the table");
            continue;
        }
        for (const auto& [number, line] : LogicalLines(sourceRoot / file)) {
            IncludeName include;
            if (!ReadInclude(line, include))
                continue;
            const std::string at = name + ":" + std::to_string(number) + ": ";
            if (include.kind == IncludeName::Macro) {
                faults.push_back(at + "includes the macro " + include.name + ", whose layer cannot be judged");
                continue;
            }
            bool outside = false;
            const std::filesystem::path reached = Resolve(sourceRoot, file, include, outside);
            // This comes before the test for an empty path, because Resolve returns an empty path
            // in this case too and the include would be skipped.
            if (outside) {
                faults.push_back(at + "includes " + include.name + ", which lies outside src/");
                continue;
            }
            // Includes that are not files of src/ (the component list, system headers) have no layer.
            if (reached.empty())
                continue;
            // The reached file may itself lie in no layer; the empty name is then refused unless
            // the row says "every layer".
            const std::string target = LayerOf(table, reached);
            if (Allows(table, layer, target))
                continue;
            const std::string written = include.kind == IncludeName::Angled ? "<" + include.name + ">" : include.name;
            // Adds the reached file when the spelling differs, as in "../Core/A.h, that is
            // Core/A.h".
            const std::string spelled =
                include.name == reached.generic_string() ? written : written + ", that is " + reached.generic_string();
            faults.push_back(at + layer + " may not include " + spelled + " (" +
                             (target.empty() ? "no layer" : target) + ")");
        }
    }
    return faults;
}

// Works in two passes, since a name can be declared in a file that sorts before the one defining
// it: all definitions and declarations are gathered first and judged afterwards.
std::vector<std::string> LayeringCheck::CheckDeclarations(const std::filesystem::path& sourceRoot, const Table& table)
{
    // A definition is a name followed by a brace, a single colon or the end of the line, for a
    // brace on the next line. The colon must not be doubled, so "class A::B" does not count as
    // defining A.
    static const std::regex definition(R"((?:^|[^\w])(?:class|struct)\s+(?:alignas\([^)]*\)\s*)?([A-Za-z_]\w*)\s*)"
                                       R"((?:final\s*)?(?:\{|:[^:]|$))");
    // Takes "class X;", "friend class X;" and "class X* p", where the name is followed by a
    // semicolon, star or ampersand.
    static const std::regex declaration(R"((?:^|[^\w])(?:class|struct)\s+([A-Za-z_]\w*)\s*[;*&])");
    // Scoped enums contain the same keywords and would otherwise be taken for classes.
    static const std::regex enumeration(R"(\benum\s+(class|struct)\s)");
    struct Found {
        std::string file;
        int line;
        std::string layer;
        std::string name;
    };
    // Holds a set of layers because unrelated classes in different layers can share a name.
    std::map<std::string, std::set<std::string>> definedIn;
    std::vector<Found> declared;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot))
        if (entry.is_regular_file() && IsSourceFile(entry.path()))
            files.push_back(std::filesystem::relative(entry.path(), sourceRoot));
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string layer = LayerOf(table, file);
        if (layer.empty())
            continue;
        // The pair is copied, not referenced, because the line is shortened below.
        for (auto [number, line] : LogicalLines(sourceRoot / file)) {
            line = line.substr(0, line.find("//"));
            if (line.find("class") == std::string::npos && line.find("struct") == std::string::npos)
                continue;
            if (std::regex_search(line, enumeration))
                continue;
            std::smatch match;
            // Declarations are tried first, and a line counts as one or the other, with only its
            // first match.
            if (std::regex_search(line, match, declaration))
                declared.push_back({"src/" + file.generic_string(), number, layer, match[1].str()});
            else if (std::regex_search(line, match, definition))
                definedIn[match[1].str()].insert(layer);
        }
    }
    std::vector<std::string> faults;
    for (const Found& found : declared) {
        const auto owners = definedIn.find(found.name);
        if (owners == definedIn.end())
            continue; // a name of no layer (a library's, or one defined nowhere)
        bool allowed = false;
        // One permitted owner is enough; otherwise the message names the first owner in name
        // order.
        for (const std::string& owner : owners->second)
            allowed = allowed || Allows(table, found.layer, owner);
        if (!allowed)
            faults.push_back(found.file + ":" + std::to_string(found.line) + ": " + found.layer + " declares " +
                             found.name + ", a class of " + *owners->second.begin());
    }
    return faults;
}

// Paths use forward slashes on every platform, which FirstHeader needs for its prefix test.
std::vector<std::string> LayeringCheck::Headers(const std::filesystem::path& sourceRoot)
{
    std::vector<std::string> headers;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot))
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            headers.push_back(std::filesystem::relative(entry.path(), sourceRoot).generic_string());
    std::sort(headers.begin(), headers.end());
    return headers;
}

std::string LayeringCheck::FirstHeader(const std::filesystem::path& sourceRoot, const std::string& folder, bool below)
{
    const std::string prefix = folder.empty() ? folder : folder + "/";
    // Without `below`, a further slash after the prefix rules a header out: for "Core", "Core/A.h"
    // passes and "Core/Sub/A.h" does not.
    for (const std::string& header : Headers(sourceRoot))
        if (header.rfind(prefix, 0) == 0 && (below || header.find('/', prefix.size()) == std::string::npos))
            return header;
    return std::string();
}

std::vector<std::string> LayeringCheck::CheckTree(const std::filesystem::path& root)
{
    std::ifstream readme(root / "README.md");
    std::stringstream text;
    text << readme.rdbuf();
    const Table table = ReadTable(text.str());
    // A README that cannot be opened leaves the text empty and ends here as well, so it cannot
    // pass as a tree without faults.
    if (table.arrows.empty())
        return {(root / "README.md").string() + ": no Layers table"};
    return Check(root / "src", table);
}

} // namespace KestrinTest
