// Names, kinds and copies of imported files.
#include "EditorUI/Editing/ResourceImport.h"

#include "Platform/ResourcePath.h"

#include <algorithm>
#include <system_error>

namespace KestrinEngine::ResourceImport {

// Tells the kind of a file from its extension and copies files below Resources without replacing
// what is there. The lists are what HasExtension compares a name against. CopyFileIntoResources
// cuts the name out with FileNameOf, checks it, and leaves the copying to CopyFileIfMissing, which
// takes file system errors as codes and answers with false. No state is kept between calls.
const std::vector<std::string> ImageExtensions = {"png", "PNG", "jpg", "jpeg", "bmp"};
const std::vector<std::string> AudioExtensions = {"ogg", "wav", "mp3"};
const std::vector<std::string> JsonExtensions = {"json"};
const std::vector<std::string> BankExtensions = {"bank"};
const std::vector<std::string> FontExtensions = {"ttf", "TTF"};
const std::vector<std::string> SpineExtensions = {"atlas", "skeleton"};
const std::vector<std::string> ShaderExtensions = {"shader"};

std::string FileNameOf(const std::string& path)
{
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
    // Only the last dot counts: "a.b.JPG" is compared as "jpg", and a name without a dot, such as
    // "png", is compared whole.
    const std::size_t dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

bool CopyFileIfMissing(const std::filesystem::path& target, const std::filesystem::path& source)
{
    std::error_code error;
    // An error while looking counts like an existing target: nothing is copied when it is unknown
    // what is there.
    if (std::filesystem::exists(target, error) || error)
        return false;
    // Without overwrite the target is created exclusively: a file that appeared meanwhile is kept too.
    if (std::filesystem::copy_file(source, target, std::filesystem::copy_options::none, error))
        return true;
    // With file_exists the target belongs to someone else and must stay. Any other failure may
    // leave a partial file, which later calls would take for an existing target and keep.
    if (error != std::errc::file_exists) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
    }
    return false;
}

std::filesystem::path CopyFileIntoResources(const std::string& path, const std::string& folder)
{
    const std::string fileName = FileNameOf(path);
    // Checked before the name is joined to the folder, so a refused name touches nothing on disk.
    if (!Platform::IsSafeFileName(fileName))
        return {};
    const std::filesystem::path target = std::filesystem::path("Resources") / folder / fileName;
    CopyFileIfMissing(target, path);
    return target;
}

} // namespace KestrinEngine::ResourceImport
