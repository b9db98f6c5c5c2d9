// Names, kinds and copies of imported files.
#include "EditorUI/Widgets/ResourceImport.h"

#include "EditorUI/Widgets/EditorColours.h"
#include "Platform/OS/ResourcePath.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace KestrinEngine::ResourceImport {

// Matches files by extension and brings outside files into folders below Resources, keeping what
// is already there. An import works out its target, then makes a plan that only looks at the disk
// and settles every case but a new, readable file. That one is copied, and a failed copy is
// planned again to tell a file that appeared meanwhile from a real failure. The notice starts from
// the outcome and looks at the disk once more to name a reason.
const std::vector<std::string> ImageExtensions = {"png", "PNG", "jpg", "jpeg", "bmp"};
const std::vector<std::string> AudioExtensions = {"ogg", "wav", "mp3"};
const std::vector<std::string> JsonExtensions = {"json"};
const std::vector<std::string> BankExtensions = {"bank"};
const std::vector<std::string> FontExtensions = {"ttf", "TTF"};
const std::vector<std::string> SpineExtensions = {"atlas", "skeleton"};
const std::vector<std::string> ShaderExtensions = {"shader"};

std::string FileNameOf(const std::string& path)
{
    // Both separators count on every platform: in "art\hero.png" the last one is at 3, which gives
    // "hero.png". A path that ends in a separator gives an empty name.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string BareNameOf(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

bool HasExtension(const std::vector<std::string>& extensions, const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    // Only A-Z of the copy is lowered, so the locale plays no part: "hero.JPG" is looked up as
    // "jpg".
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

bool CopyFileIfMissing(const std::filesystem::path& target, const std::filesystem::path& source)
{
    std::error_code error;
    // After an error it is unknown whether the target exists, so it is treated as taken and
    // nothing is written.
    if (std::filesystem::exists(target, error) || error)
        return false;
    // Without overwrite the target is created exclusively: a file that appeared meanwhile is kept too.
    if (std::filesystem::copy_file(source, target, std::filesystem::copy_options::none, error))
        return true;
    // With file_exists the target is someone else's file and must stay. Any other error may leave
    // half a copy, which the next import would take for an existing file.
    if (error != std::errc::file_exists) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
    }
    return false;
}

std::filesystem::path CopyFileIntoResources(const std::string& path, const std::string& folder)
{
    // The target comes back after a failed copy too, so a path that is not empty does not prove
    // the file is there; ImportIntoResources also gives the outcome.
    return ImportIntoResources(path, folder).target;
}

namespace {

std::filesystem::path TargetOf(const std::string& path, const std::string& folder)
{
    // Only the last part of the path reaches the target. A refused name gives an empty path, which
    // PlannedFor turns into Failed.
    const std::string fileName = FileNameOf(path);
    if (!Platform::IsSafeFileName(fileName))
        return {};
    return std::filesystem::path("Resources") / folder / fileName;
}

ImportOutcome PlannedFor(const std::string& path, const std::filesystem::path& target)
{
    if (target.empty())
        return ImportOutcome::Failed;
    std::error_code error;
    if (!std::filesystem::exists(target, error)) {
        // Only a file that can be read can be copied.
        if (error || !std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary))
            return ImportOutcome::Failed;
        return ImportOutcome::Copied;
    }
    // This compares the files themselves, not the spelling of their paths: a file dropped from the
    // folder itself under its absolute path is AlreadyThere.
    return std::filesystem::equivalent(path, target, error) ? ImportOutcome::AlreadyThere : ImportOutcome::KeptExisting;
}

} // namespace

ImportResult ImportIntoResources(const std::string& path, const std::string& folder)
{
    const std::filesystem::path target = TargetOf(path, folder);
    const ImportOutcome planned = PlannedFor(path, target);
    if (planned != ImportOutcome::Copied)
        return {planned, target};
    if (CopyFileIfMissing(target, path))
        return {ImportOutcome::Copied, target};
    // Another file of that name may have appeared meanwhile; it is kept as well.
    return {PlannedFor(path, target) == ImportOutcome::KeptExisting ? ImportOutcome::KeptExisting
                                                                    : ImportOutcome::Failed,
            target};
}

ImportOutcome PlannedImport(const std::string& path, const std::string& folder)
{
    return PlannedFor(path, TargetOf(path, folder));
}

std::string ImportNotice(ImportOutcome outcome, const std::string& path, const std::string& folder)
{
    const std::string fileName = FileNameOf(path);
    switch (outcome) {
    case ImportOutcome::KeptExisting:
        return "Resources/" + folder + " already has a file named " + fileName +
               ": that file is kept and used, the new one was not copied";
    case ImportOutcome::Failed: {
        // The first test that fits gives the reason: the name, then the source, then the folder.
        // It stays empty when none fits, as on a full disk, and the line then ends after the
        // folder.
        std::string why;
        std::error_code error;
        const std::filesystem::path into = std::filesystem::path("Resources") / folder;
        if (!Platform::IsSafeFileName(fileName))
            why = ": that name cannot name a file there";
        else if (!std::filesystem::exists(path, error) && !error)
            why = ": there is no such file";
        else if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary))
            why = ": the file cannot be read";
        else if (!std::filesystem::is_directory(into, error))
            why = ": Resources/" + folder + " is not a folder";
        else if (::access(into.c_str(), W_OK) != 0)
            why = ": Resources/" + folder + " cannot be written";
        return "Error: Could not copy " + path + " into Resources/" + folder + why;
    }
    case ImportOutcome::Copied:
    case ImportOutcome::AlreadyThere: break;
    }
    return std::string();
}

bool TellImportOutcome(ImportOutcome outcome, const std::string& path, const std::string& folder,
                       const std::function<void(int colour, const std::string& line)>& tell)
{
    const std::string notice = ImportNotice(outcome, path, folder);
    const bool failed = outcome == ImportOutcome::Failed;
    if (!notice.empty())
        tell(failed ? EditorColours::Red : EditorColours::Yellow, notice);
    // A kept file counts as success, since the folder does hold a file of that name to use.
    return !failed;
}

} // namespace KestrinEngine::ResourceImport
