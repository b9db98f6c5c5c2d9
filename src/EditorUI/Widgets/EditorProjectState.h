// What the editor keeps of the project and the user besides the saved files: the login name, the name typed
// into the Space tab's new-space box, the backup counter (saved as the project's version number) and whether
// a complaint was written and not yet sent.
#pragma once

#include <string>

namespace KestrinEngine {

class EditorProjectState {
public:
    explicit EditorProjectState(std::string userName) : userName_(std::move(userName)) { }

    // The login name, safe as a folder name.
    std::string GetUserName() const { return userName_; }
    std::string GetNewSpaceName() const { return newSpaceName_; }
    void SetNewSpaceName(const std::string& name) { newSpaceName_ = name; }
    // Incremented by every backup; also printed, modulo 20, in report time stamps.
    int& VersionNumber() { return backupCount_; }
    bool ComplaintPending() const { return complaintPending_; }
    void SetComplaintPending(bool pending) { complaintPending_ = pending; }

private:
    std::string userName_;
    std::string newSpaceName_;
    int backupCount_ = 0;
    bool complaintPending_ = false;
};

} // namespace KestrinEngine
