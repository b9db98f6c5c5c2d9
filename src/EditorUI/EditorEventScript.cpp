// Reading event scripts.
#include "EditorUI/EditorEventScript.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace KestrinEngine {

namespace {

// Turns the text of an event script into a list of steps, each stamped with its frame, and hands
// out the steps of one frame on request. Parse goes through the text once: frame and wait lines
// move a running frame number, and each other line it can read becomes one step carrying that
// number. The number and button readers report failure by returning false, so Parse can describe
// the line in the problem list and go on with the next. No event is sent from here.
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The text after the first `words` words of the line and the one blank that follows them; empty when none.
std::string RestAfterWords(const std::string& line, int words)
{
    // Finds the start and then the end of each word, so runs of blanks between the counted words
    // do not matter. Only one blank is dropped after the last: "text back  hi" with two words
    // gives " hi", with its second blank kept.
    std::size_t position = 0;
    for (int i = 0; i < words; ++i) {
        position = line.find_first_not_of(" \t", position);
        if (position == std::string::npos)
            return {};
        position = line.find_first_of(" \t", position);
        if (position == std::string::npos)
            return {};
    }
    return line.substr(position + 1);
}

bool ReadNumber(std::istringstream& words, long& number)
{
    std::string word;
    if (!(words >> word))
        return false;
    // stol stops at the first character that is no digit, so the length it used is compared with
    // the whole word: "12px" uses 2 of 4 characters and is refused. Words without a number and
    // numbers too large for a long throw and are refused too.
    std::size_t used = 0;
    try {
        number = std::stol(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == word.size();
}

bool ReadInt(std::istringstream& words, int& number)
{
    long value = 0;
    // The range keeps the later cast to int exact.
    if (!ReadNumber(words, value) || value < -1000000 || value > 1000000)
        return false;
    number = static_cast<int>(value);
    return true;
}

// Matches in any case; an unknown word leaves `button` as it was.
bool ReadButton(const std::string& word, Uint8& button)
{
    const std::string name = Lowered(word);
    if (name == "left")
        button = SDL_BUTTON_LEFT;
    else if (name == "middle")
        button = SDL_BUTTON_MIDDLE;
    else if (name == "right")
        button = SDL_BUTTON_RIGHT;
    else
        return false;
    return true;
}

} // namespace

bool EditorEventScript::IsWindowName(const std::string& name)
{
    // Compared exactly, unlike commands: "Motion back 1 2" is read, "motion Back 1 2" is refused.
    for (const char* window : {"back", "quick", "properties", "console", "game"})
        if (name == window)
            return true;
    return false;
}

EditorEventScript EditorEventScript::Parse(const std::string& text, std::vector<std::string>& problems)
{
    EditorEventScript script;
    std::istringstream lines(text);
    std::string line;
    // Never goes down, so steps_ stays ordered by frame and LastFrame can take the last step's.
    long frame = 1;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline leaves the carriage return of a CRLF line end, which would otherwise end up in
        // typed texts, paths and key names.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command.front() == '#')
            continue;
        const auto problem = [&](const std::string& why) {
            problems.push_back("line " + std::to_string(number) + ": " + why + ": " + line);
        };
        command = Lowered(command);
        Step step;
        step.line = number;

        if (command == "frame" || command == "wait") {
            long value = 0;
            // After "frame 10" and "wait 5" the running frame is 15, so "frame 12" is refused
            // while "frame 15" and "wait 0" pass. A refused line leaves the running frame alone.
            if (!ReadNumber(words, value) || value < 0 || (command == "frame" && value < frame)) {
                problem(command == "frame" ? "a frame number not before the frames above is wanted"
                                           : "a number of frames is wanted");
                continue;
            }
            frame = command == "frame" ? value : frame + value;
            continue;
        }
        step.frame = frame;

        static const std::pair<const char*, Action> windowActions[] = {
            {"motion", Action::Motion}, {"down", Action::ButtonDown}, {"up", Action::ButtonUp},
            {"click", Action::Click},   {"wheel", Action::Wheel},     {"text", Action::Text},
            {"drop", Action::Drop},     {"close", Action::Close},     {"resize", Action::Resize},
            {"move", Action::Move},
        };
        bool windowAction = false;
        for (const auto& [name, action] : windowActions) {
            if (command == name) {
                step.action = action;
                windowAction = true;
            }
        }
        if (windowAction) {
            if (!(words >> step.window) || !IsWindowName(step.window)) {
                problem("a window (back, quick, properties, console or game) is wanted");
                continue;
            }
            // In this switch `continue` goes to the next script line and drops the step, while
            // `break` leads to the push below.
            switch (step.action) {
            case Action::Motion:
            case Action::Wheel:
            case Action::Resize:
            case Action::Move:
                if (!ReadInt(words, step.x) || !ReadInt(words, step.y)) {
                    problem("two numbers are wanted");
                    continue;
                }
                break;
            case Action::ButtonDown:
            case Action::ButtonUp:
            case Action::Click: {
                if (!ReadInt(words, step.x) || !ReadInt(words, step.y)) {
                    problem("a position is wanted");
                    continue;
                }
                std::vector<std::string> rest;
                for (std::string word; words >> word;)
                    rest.push_back(word);
                if (!rest.empty() && !ReadButton(rest[0], step.button)) {
                    problem("left, middle or right is wanted");
                    continue;
                }
                // A click count needs the button named before it and belongs to "down" alone:
                // "down back 10 20 left 2" gives 2 clicks, but "down back 10 20 2" fails because
                // "2" is read as a button.
                if (rest.size() > 1) {
                    std::istringstream count(rest[1]);
                    long clicks = 0;
                    if (step.action != Action::ButtonDown || rest.size() > 2 || !ReadNumber(count, clicks) ||
                        clicks < 1 || clicks > 255) {
                        problem("a click count from 1 to 255 is wanted");
                        continue;
                    }
                    step.clicks = static_cast<Uint8>(clicks);
                }
                break;
            }
            case Action::Text:
            case Action::Drop:
                // Taken from the raw line, not the word stream, which would lose the blanks inside
                // a text or path.
                step.text = RestAfterWords(line, 2);
                if (step.text.empty()) {
                    problem(step.action == Action::Text ? "a text is wanted" : "a path is wanted");
                    continue;
                }
                break;
            default: break;
            }
            script.steps_.push_back(step);
            continue;
        }

        if (command == "key") {
            std::string how;
            words >> how;
            how = Lowered(how);
            if (how == "down")
                step.action = Action::KeyDown;
            else if (how == "up")
                step.action = Action::KeyUp;
            else if (how == "press")
                step.action = Action::KeyPress;
            else {
                problem("key down, up or press is wanted");
                continue;
            }
            // Counts the words before the key name: "key" and its direction, then one for each
            // modifier. "key press ctrl shift S" reaches 4, and the rest is "S". The name is cut
            // from the line because SDL key names such as "Left Shift" may hold blanks.
            int consumed = 2;
            std::string word;
            while (words >> word) {
                const std::string modifier = Lowered(word);
                if (modifier == "ctrl")
                    step.modifiers |= KMOD_LCTRL;
                else if (modifier == "shift")
                    step.modifiers |= KMOD_LSHIFT;
                else if (modifier == "alt")
                    step.modifiers |= KMOD_LALT;
                else
                    break;
                ++consumed;
            }
            const std::string name = RestAfterWords(line, consumed);
            step.scancode = SDL_GetScancodeFromName(name.c_str());
            // A line with modifiers but no key ends here too, as SDL knows no scancode for an
            // empty name.
            if (step.scancode == SDL_SCANCODE_UNKNOWN) {
                problem("an SDL key name is wanted");
                continue;
            }
            step.text = name;
            script.steps_.push_back(step);
            continue;
        }

        if (command == "dump" || command == "mark") {
            step.action = command == "dump" ? Action::Dump : Action::Mark;
            step.text = RestAfterWords(line, 1);
            // A dump may go without a label, a mark may not go without its text.
            if (step.action == Action::Mark && step.text.empty()) {
                problem("a text is wanted");
                continue;
            }
            script.steps_.push_back(step);
            continue;
        }
        if (command == "quit") {
            step.action = Action::Quit;
            script.steps_.push_back(step);
            continue;
        }
        problem("unknown command");
    }
    return script;
}

std::vector<const EditorEventScript::Step*> EditorEventScript::StepsAt(long frame) const
{
    // The pointers lead into steps_, so they hold only while this script exists and is not
    // assigned anew. A frame without steps gives an empty list.
    std::vector<const Step*> steps;
    for (const Step& step : steps_)
        if (step.frame == frame)
            steps.push_back(&step);
    return steps;
}

} // namespace KestrinEngine
