// The installation's settings for mailing error reports: server, port, login account and password, the
// report's sender and recipient. None is built into the program. They come from a user config file that only
// its owner may read (KESTRIN_MAIL_CONFIG, else $XDG_CONFIG_HOME/idrazel/mail.conf, else
// ~/.config/idrazel/mail.conf), one "key = value" per line (server, port, account, password, from, to;
// '#' starts a comment), and from KESTRIN_MAIL_SERVER, _PORT, _ACCOUNT, _PASSWORD, _FROM and _TO, which win
// over the file. KESTRIN_MAIL=off (or 0) switches mailing off.
#pragma once

#include <filesystem>
#include <string>

namespace KestrinEngine::Platform {

struct MailSettings {
    std::string server;
    int port = 587;
    std::string account; // login name and envelope sender
    std::string password;
    std::string sender; // the report's "From:" address; the account when not set
    std::string recipient; // the report's "To:" address and envelope recipient
    bool usable = false; // everything needed for sending is present and valid
    std::string problem; // why the settings are not usable; never contains the password
};

// The config file's path (it need not exist).
std::filesystem::path MailSettingsPath();

// Reads the file and the environment.
MailSettings LoadMailSettings();

} // namespace KestrinEngine::Platform
