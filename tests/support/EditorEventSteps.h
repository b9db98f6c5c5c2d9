// Test support: an editor event script (KESTRIN_EVENT_SCRIPT) written step by step for whole-program tests
// that drive the editor as a user would, each step some frames after the one before. Every press follows the
// pointer's motion to it, so that the widget under it sees the pointer first. A test's own steps (the rows and
// buttons of its windows) come from a class that derives from this one and names itself as `Script`, so that
// its steps and these chain.
#pragma once

#include <string>

namespace KestrinTest {

template <class Script>
class EditorEventSteps {
public:
    // The line at this step's frame; the next step comes `frames` frames later.
    Script& Line(const std::string& line, int frames)
    {
        text_ += "frame " + std::to_string(frame_) + "\n" + line + "\n";
        frame_ += frames;
        return static_cast<Script&>(*this);
    }
    // The pointer moved to `at` ("<window> <x> <y>"), pressed there a frame later and released two frames
    // after that; the next step comes three frames after the release.
    Script& Click(const std::string& at)
    {
        Line("motion " + at, 1);
        Line("down " + at, 2);
        return Line("up " + at, 3);
    }
    Script& Key(const std::string& key) { return Line("key press " + key, 3); }

    // The script's text so far.
    const std::string& Events() const { return text_; }

protected:
    explicit EditorEventSteps(int firstFrame) : frame_(firstFrame) { }

private:
    std::string text_;
    int frame_;
};

} // namespace KestrinTest
