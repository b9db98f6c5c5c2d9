// The editor's web links ("Log Issue" and the project links of the properties window): their addresses are
// installation settings, not part of the program, and only web addresses are ever opened, with the desktop's
// opener (xdg-open) and the address as its one argument.
//
// Addresses come from the links file, KESTRIN_LINKS_CONFIG, else $XDG_CONFIG_HOME/idrazel/links.conf (else
// ~/.config/idrazel/links.conf): one "<button label> = <address>" per line ("Log Issue = https://...",
// "Slack = https://..."). KESTRIN_ISSUE_TRACKER_URL, when set, is the address of "Log Issue".
#pragma once

#include <filesystem>
#include <string>

namespace KestrinEngine::Platform {

// True for "http://" or "https://" (the scheme in any case) followed by a host, with no blank or control
// character anywhere.
bool IsWebAddress(const std::string& address);

std::filesystem::path LinksConfigPath();

// The address of the link button with that label; empty when the installation sets none.
std::string LinkAddress(const std::string& label);

enum class OpenLinkResult {
    Opened,
    NotAWebAddress,
    NotStarted
};

// Opens a web address in the user's browser without waiting. Anything but a web address is refused; in a
// headless run nothing is opened (NotStarted).
OpenLinkResult OpenWebLink(const std::string& address);

} // namespace KestrinEngine::Platform
