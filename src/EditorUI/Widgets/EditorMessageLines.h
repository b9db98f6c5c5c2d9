// The lines of the message window ("Console Window"): each line in an editor colour (EditorColours). With
// KESTRIN_EDITOR_ECHO set every line is also printed with its colour's name on standard output, which the
// whole-program tests read. The driver installs the window that shows the lines once it exists.
#pragma once

#include <functional>
#include <string>

namespace KestrinEngine {

class EditorMessageLines {
public:
    explicit EditorMessageLines(bool echo) : echo_(echo) { }

    // One line in the message window.
    void Push(int colour, const std::string& text) const;
    void SetWindow(std::function<void(int, const std::string&)> show) { show_ = std::move(show); }

private:
    bool echo_;
    std::function<void(int, const std::string&)> show_;
};

} // namespace KestrinEngine
