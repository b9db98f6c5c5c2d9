// The installation's mail settings from a private config file and the environment.
#include "Platform/OS/MailSettings.h"

#include "Platform/OS/KnownFolders.h"
#include "Platform/OS/TrimBlanks.h"
#include "Platform/OS/WholeFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

namespace KestrinEngine::Platform {

namespace {

// Gathers the mail settings in layers and marks them usable only after the final checks. The
// config file is read first and the environment second, both through Assign, so a later value
// replaces an earlier one. The port stays text until both layers are in. Every early return of
// LoadMailSettings leaves usable false and a reason in problem.
bool IsValidHost(const std::string& host)
{
    return !host.empty() && host.front() != '-' && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

bool HasControlCharacter(const std::string& text)
{
    // The cast matters: where char is signed, the bytes of UTF-8 letters are negative and would
    // count as below 0x20. Line breaks and tabs are caught too.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool ParsePort(const std::string& text, int& port)
{
    // At most five digits reach atoi, so the number cannot overflow an int. "65536" passes here
    // and fails the range test below; `port` keeps its value on each failure.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int value = std::atoi(text.c_str());
    if (value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

// Unknown keys are ignored. The port is only stored as text, so a bad port in the file does no
// harm when KESTRIN_MAIL_PORT replaces it.
void Assign(MailSettings& settings, const std::string& key, const std::string& value, std::string& portText)
{
    if (key == "server")
        settings.server = value;
    else if (key == "port")
        portText = value;
    else if (key == "account")
        settings.account = value;
    else if (key == "password")
        settings.password = value;
    else if (key == "from")
        settings.sender = value;
    else if (key == "to")
        settings.recipient = value;
}

// Reads the file when it exists and only its owner can read it; false with a problem otherwise.
bool ReadFile(const std::filesystem::path& path, MailSettings& settings, std::string& portText)
{
    struct stat status { };
    if (stat(path.c_str(), &status) != 0)
        return true; // no file: the environment may hold everything
    // One bit for the group or others is enough to refuse the file: mode 0640 leaves 040 under
    // this mask, mode 0600 leaves nothing. The test comes before the read, so no setting is taken
    // from a refused file.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        settings.problem = path.string() + " may be read by other users; make it private (chmod 600)";
        return false;
    }
    const WholeFile read = ReadWholeFile(path);
    if (!read) {
        settings.problem = path.string() + " cannot be read: " + read.error;
        return false;
    }
    std::istringstream file(read.text);
    std::string line;
    while (std::getline(file, line)) {
        const std::string trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos)
            continue;
        // Only the first '=' separates, so a password may hold further ones: "password = a=b"
        // gives "a=b".
        Assign(settings, TrimBlanks(trimmed.substr(0, equals)), TrimBlanks(trimmed.substr(equals + 1)), portText);
    }
    return true;
}

void ReadEnvironment(MailSettings& settings, std::string& portText)
{
    const std::pair<const char*, const char*> variables[] = {
        {"KESTRIN_MAIL_SERVER", "server"},     {"KESTRIN_MAIL_PORT", "port"}, {"KESTRIN_MAIL_ACCOUNT", "account"},
        {"KESTRIN_MAIL_PASSWORD", "password"}, {"KESTRIN_MAIL_FROM", "from"}, {"KESTRIN_MAIL_TO", "to"}};
    // An empty variable counts as not set and cannot clear a value from the file.
    for (const auto& [variable, key] : variables)
        if (const char* value = std::getenv(variable); value && *value)
            Assign(settings, key, value, portText);
}

} // namespace

std::filesystem::path MailSettingsPath()
{
    // This path is taken as it stands, without a check that it is absolute or exists.
    if (const char* path = std::getenv("KESTRIN_MAIL_CONFIG"); path && *path)
        return path;
    const std::filesystem::path config = GetConfigFolder();
    return config.empty() ? std::filesystem::path() : config / "idrazel" / "mail.conf";
}

MailSettings LoadMailSettings()
{
    MailSettings settings;
    // Checked first, so that with mailing off neither the file nor the other variables are read.
    if (const char* mail = std::getenv("KESTRIN_MAIL");
        mail && (std::strcmp(mail, "off") == 0 || std::strcmp(mail, "0") == 0)) {
        settings.problem = "mailing is switched off (KESTRIN_MAIL)";
        return settings;
    }
    const std::filesystem::path path = MailSettingsPath();
    std::string portText;
    // A file that exists but is refused or unreadable ends the loading here, even if the
    // environment holds every setting.
    if (!path.empty() && !ReadFile(path, settings, portText))
        return settings;
    ReadEnvironment(settings, portText);
    // This has to follow both layers, so that an account given by the environment also becomes the
    // sender.
    if (settings.sender.empty())
        settings.sender = settings.account;

    std::string missing;
    // Only settings without a default are required; the port and the sender have one. With the
    // server and recipient empty, the text becomes "server, to".
    for (const auto& [value, key] : {std::pair{&settings.server, "server"}, std::pair{&settings.account, "account"},
                                     std::pair{&settings.password, "password"}, std::pair{&settings.recipient, "to"}})
        if (value->empty())
            missing += missing.empty() ? key : std::string(", ") + key;
    if (!missing.empty()) {
        settings.problem = "no mail settings (" + missing + " missing; see " + path.string() + ")";
        return settings;
    }
    // No port text keeps the default of the struct; text that is present must be valid and does
    // not fall back to it.
    if (!portText.empty() && !ParsePort(portText, settings.port)) {
        settings.problem = "the mail port \"" + portText + "\" is not a port number";
        return settings;
    }
    // Letters, digits, '.' and '-' are accepted, with no '-' in front, so "host:25" is refused:
    // the port has its own key.
    if (!IsValidHost(settings.server)) {
        settings.problem = "the mail server \"" + settings.server + "\" is not a host name";
        return settings;
    }
    // A line break in an address could otherwise start a line of its own in a message's header.
    // The problem text does not say which setting it was and quotes none, as one of them is the
    // password.
    if (HasControlCharacter(settings.account) || HasControlCharacter(settings.password) ||
        HasControlCharacter(settings.sender) || HasControlCharacter(settings.recipient)) {
        settings.problem = "a mail setting holds a control character";
        return settings;
    }
    settings.usable = true;
    return settings;
}

} // namespace KestrinEngine::Platform
