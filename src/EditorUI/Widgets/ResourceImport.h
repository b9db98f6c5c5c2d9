// Files brought into the project from outside (dropped on the editor): their names, their kinds by
// extension, and copying them into the project's resource folders below "Resources" of the working
// directory without ever overwriting a file there.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace KestrinEngine::ResourceImport {

// The extensions of each kind of file the editor takes, as the editor lists them.
extern const std::vector<std::string> ImageExtensions;
extern const std::vector<std::string> AudioExtensions;
extern const std::vector<std::string> JsonExtensions;
extern const std::vector<std::string> BankExtensions;
extern const std::vector<std::string> FontExtensions;
extern const std::vector<std::string> SpineExtensions;
extern const std::vector<std::string> ShaderExtensions;

// The text after the last '/' or '\' of the path; the whole path when it has neither.
std::string FileNameOf(const std::string& path);
// The file name cut before its last '.'; the whole name when it has none.
std::string BareNameOf(const std::string& fileName);
// The text after the file name's last '.' (the whole name when it has none), with A-Z lowered, is one of
// the extensions.
bool HasExtension(const std::vector<std::string>& extensions, const std::string& fileName);

// Copies the source to the target byte for byte when no file is at the target; an existing target is left
// as it is. False when nothing was copied (the target existed or the copy failed; a partial copy is removed).
bool CopyFileIfMissing(const std::filesystem::path& target, const std::filesystem::path& source);
// Copies the file at `path` into "Resources/<folder>/" under its file name, unless a file of that name is
// there. Returns the target, or an empty path when the file name cannot name a file in the folder.
std::filesystem::path CopyFileIntoResources(const std::string& path, const std::string& folder);

// What bringing a file into a resource folder did.
enum class ImportOutcome {
    Copied, // the folder now holds a copy of the file
    AlreadyThere, // the file is the folder's own file of that name
    KeptExisting, // another file of that name was there: it is kept, the file was not copied
    Failed, // the name cannot name a file in the folder, or the copy failed
};
struct ImportResult {
    ImportOutcome outcome;
    std::filesystem::path target; // empty when the name cannot name a file in the folder
};
// CopyFileIntoResources, telling what happened.
ImportResult ImportIntoResources(const std::string& path, const std::string& folder);
// What an import would do now, without copying: AlreadyThere, KeptExisting, or Copied for a file that the
// folder does not have yet (Failed for a name that cannot name a file in the folder, or a file that cannot
// be read).
ImportOutcome PlannedImport(const std::string& path, const std::string& folder);
// The line that tells the user about an import that copied nothing although it was asked to ("Error: ..."
// for a failure, naming why where it can: a missing file, a name that cannot name a file); empty for an
// import that copied or found its own file.
std::string ImportNotice(ImportOutcome outcome, const std::string& path, const std::string& folder);
// Tells the user that line through `tell`, in red for a failure and yellow for a kept file of that name;
// true unless the import failed (the file is, or will be, in the folder).
bool TellImportOutcome(ImportOutcome outcome, const std::string& path, const std::string& folder,
                       const std::function<void(int colour, const std::string& line)>& tell);

} // namespace KestrinEngine::ResourceImport
