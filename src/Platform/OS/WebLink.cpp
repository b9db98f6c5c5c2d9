// Web links: their settings and opening them.
#include "Platform/OS/WebLink.h"

#include "Platform/OS/KeyValueFile.h"
#include "Platform/OS/KnownFolders.h"
#include "Platform/OS/Process.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace KestrinEngine::Platform {

namespace {

// Finds the address behind a link button and opens it. LinkAddress asks the environment first, for
// the issue tracker only, then the links file, which is read anew on each such call. It does not
// check what it finds; OpenWebLink does that through IsWebAddress before the desktop's opener is
// started.
constexpr const char* IssueTrackerLabel = "Log Issue";

bool StartsWithScheme(const std::string& address, const std::string& scheme)
{
    // The address must be longer than the scheme, so IsWebAddress may read the character after it.
    // Only the address is lowered: `scheme` must be given in lower case.
    return address.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), address.begin(), [](char expected, char actual) {
               return expected == std::tolower(static_cast<unsigned char>(actual));
           });
}

} // namespace

bool IsWebAddress(const std::string& address)
{
    const bool blankOrControl = std::any_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (blankOrControl) {
        return false;
    }
    for (const std::string scheme : {"http://", "https://"}) {
        if (StartsWithScheme(address, scheme)) {
            const char host = address[scheme.size()];
            return host != '/' && host != '?' && host != '#';
        }
    }
    return false;
}

std::filesystem::path LinksConfigPath()
{
    if (const char* path = std::getenv("KESTRIN_LINKS_CONFIG"); path && *path) {
        return path;
    }
    const std::filesystem::path config = GetConfigFolder();
    return config.empty() ? std::filesystem::path() : config / "idrazel" / "links.conf";
}

std::string LinkAddress(const std::string& label)
{
    if (label == IssueTrackerLabel) {
        if (const char* address = std::getenv("KESTRIN_ISSUE_TRACKER_URL"); address && *address) {
            return address;
        }
    }
    const std::filesystem::path path = LinksConfigPath();
    if (path.empty()) {
        return {};
    }
    const auto links = ReadKeyValueFile(path);
    // The label must match the file's key exactly, including case.
    const auto found = links.find(label);
    return found == links.end() ? std::string() : found->second;
}

OpenLinkResult OpenWebLink(const std::string& address)
{
    if (!IsWebAddress(address)) {
        return OpenLinkResult::NotAWebAddress;
    }
    return OpenWithDefaultProgram(address) ? OpenLinkResult::Opened : OpenLinkResult::NotStarted;
}

} // namespace KestrinEngine::Platform
