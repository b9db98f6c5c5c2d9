// Files brought into the project from outside (dropped on the editor): their names, their kinds by
// extension, and copying them into the project's resource folders below "Resources" of the working
// directory without ever overwriting a file there.
#pragma once

#include <filesystem>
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

} // namespace KestrinEngine::ResourceImport
