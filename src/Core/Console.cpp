// The console: message store and output, the command line with its history, and the on-screen layout.
#include "Core/Console.h"

#include "Core/EditorSeam.h"
#include "Core/GameObject.h"
#include "Core/Keycodes.h"
#include "Core/Messages.h"
#include "Platform/Lua/LuaException.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

namespace KestrinEngine {

namespace {

constexpr int BackquoteKey = SDLK_BACKQUOTE;
constexpr float FirstLineY = 10.0f;
constexpr float LineX = 10.0f;
// A line drawn over the game loses an eighth of its opacity per second: after 2 seconds its alpha
// is 0.75, and after 8 seconds it reaches 0.
constexpr float FadePerSecond = 0.125f;

// The character a key gives with Shift held; letters become capitals, these keys their second symbol.
char ShiftedCharacter(int code)
{
    // SDL reports letter keys by their lower-case code whether or not Shift is held, so the
    // capital is worked out here: 'a' is 97 and becomes 97 - 97 + 65 = 65, 'A'.
    if (code >= 'a' && code <= 'z')
        return static_cast<char>(code - 'a' + 'A');
    switch (code) {
    case '\'': return '"';
    case ',': return '<';
    case '-': return '_';
    case '.': return '>';
    case '/': return '?';
    case '0': return ')';
    case '1': return '!';
    case '2': return '@';
    case '3': return '#';
    case '4': return '$';
    case '5': return '%';
    case '6': return '^';
    case '7': return '&';
    case '8': return '*';
    case '9': return '(';
    case ';': return ':';
    case '=': return '+';
    case '\\': return '|';
    // Keys without a second symbol here, such as the space bar, give their own character.
    default: return static_cast<char>(code);
    }
}

// Levels drawn only while the console is open: messages, warnings and errors.
bool HiddenWhileClosed(int level)
{
    return level == Message || level == Warning || level == Error;
}

} // namespace

Console::Console(GameObject* owner) : Console(owner, Logger::DefaultFolder())
{
}

Console::Console(GameObject* owner, const std::filesystem::path& logFolder)
    : Component(owner)
    , logger_("log", logFolder)
    , mainThread_(std::this_thread::get_id())
{
    // Installed in the constructor's body, when all members exist, because a message may arrive
    // from another thread at once. The sink holds this object's address, so the destructor has to
    // take it out again.
    SetMessageSink([this](const std::string& text, int level) { Log(text, level); });
}

Console::~Console()
{
    // Waits for a message being delivered on another thread; afterwards messages go to standard output.
    SetMessageSink({});
}

void Console::Register(ComponentRegistration<Console>& registration)
{
    registration.Member<VariableKind::Float>("TextSize", &Console::TextSize);
}

glm::vec4 Console::LevelColour(int level)
{
    switch (level) {
    case 0:
    case 1: return {1.0f, 1.0f, 1.0f, 1.0f};
    case 2: return {1.0f, 1.0f, 0.0f, 1.0f};
    case 3: return {0.8f, 0.0f, 0.8f, 1.0f};
    case 4: return {0.0f, 1.0f, 0.0f, 1.0f};
    case 5: return {1.0f, 0.0f, 0.0f, 1.0f};
    // Any other level gets alpha 0 and stays unseen in the open console; while it is closed,
    // VisibleLines puts the fading alpha in its place.
    default: return {0.0f, 0.0f, 0.0f, 0.0f};
    }
}

void Console::Log(const std::string& text, int level)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The newest entry goes to the front, so drawing starts there and DrawFrame drops the
        // oldest from the back.
        entries_.push_front({text, level, elapsed_});
        if (editorLookup_)
            editorQueue_.emplace_back(level, text);
        // Runs with lock_ held, so this level must not come back through the sink: Log would then
        // lock the same mutex twice.
        LogMessage(MessagePrefix(level) + text + "\n", StandardOutput);
        logger_.Write(text);
    }
    // The thread that constructed the console passes messages on at once. Those of other threads
    // wait in editorQueue_ until the next Log on that thread or the next DrawFrame, so the editor
    // is not called from elsewhere.
    if (std::this_thread::get_id() == mainThread_)
        ForwardToEditor();
}

void Console::ForwardToEditor()
{
    std::vector<std::pair<int, std::string>> waiting;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Taking the whole queue in one swap keeps the lock short and leaves it free during the
        // editor calls, so a message logged by the editor can enter Log again. When the lookup
        // gives no editor, the messages taken here are dropped.
        waiting.swap(editorQueue_);
    }
    EditorSeam* editor = editorLookup_ ? editorLookup_() : nullptr;
    if (!editor)
        return;
    for (auto& [level, text] : waiting)
        editor->PushLogMessage(level, std::move(text));
}

void Console::DrawFrame(float scaledFrameTime)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        elapsed_ += scaledFrameTime;
        while (entries_.size() > KeptEntries)
            entries_.pop_back();
    }
    // Ageing, trimming and forwarding come before the screen test, so they go on without a screen.
    ForwardToEditor();
    if (!screen_)
        return;
    // Drawing may report GL errors through the console, so nothing is held while the lines are drawn.
    const std::vector<ConsoleLine> lines = VisibleLines();
    if (open_) {
        const glm::vec2 size = screen_->GetScreenSize();
        // The backdrop covers the top 30 percent of the screen, 324 of 1080 pixels, and is drawn
        // first so that the text lies over it.
        screen_->FillRect({0.0f, 0.0f}, {size.x, 0.3f * size.y}, {0.0f, 0.0f, 0.0f, 0.3f});
    }
    for (const ConsoleLine& line : lines)
        screen_->RenderText(line.text, line.x, line.y, TextSize, line.colour);
}

std::vector<ConsoleLine> Console::VisibleLines() const
{
    std::vector<ConsoleLine> lines;
    float y = FirstLineY;
    if (open_) {
        lines.push_back({"Command: " + commandLine_, LineX, y, {1.0f, 1.0f, 1.0f, 1.0f}});
        y += TextSize;
    }
    std::lock_guard<std::mutex> guard(lock_);
    // The limit counts the newest entries before the level filter. While the console is closed,
    // hidden warnings among them use up places, and fewer lines appear rather than older ones
    // moving up.
    const std::size_t considered = std::min(entries_.size(), DrawnEntries);
    for (std::size_t i = 0; i < considered; ++i) {
        const ConsoleEntry& entry = entries_[i];
        if (!open_ && HiddenWhileClosed(entry.level))
            continue;
        glm::vec4 colour = LevelColour(entry.level);
        if (!open_)
            colour.a = 1.0f - (elapsed_ - entry.time) * FadePerSecond;
        lines.push_back({entry.text, LineX, y, colour});
        // Moves on only past lines that are drawn, so hidden entries leave no gaps.
        y += TextSize;
    }
    return lines;
}

void Console::OnKey(int keycode, unsigned short modifiers)
{
    // Tested before the printable range, which includes the backquote, so the toggle key never
    // ends up in the command line.
    if (keycode == BackquoteKey) {
        open_ = !open_;
        if (pauseHandler_)
            pauseHandler_(open_);
        if (levelSpace_)
            levelSpace_->SetPaused(open_);
        return;
    }
    // SDL codes from 32 to 126 equal the ASCII characters. The arrow keys lie far above this range
    // and Backspace below it, so they reach the switch.
    if (open_ && keycode >= 32 && keycode <= 126) {
        const bool shift = (modifiers & (KMOD_LSHIFT | KMOD_RSHIFT)) != 0;
        commandLine_ += shift ? ShiftedCharacter(keycode) : static_cast<char>(keycode);
        return;
    }
    if (open_ && keycode == Input::Keycodes::Return) {
        RunCommandLine();
        return;
    }
    // historyIndex_ runs from 0 to the number of commands, the top value standing for a new line.
    // After two commands it is 2: Up shows the second, Up again the first, and a further Up stays
    // there; Down twice returns to 2 and clears the line. With an empty history the test against
    // `entries` prevents a read past the end.
    const int entries = static_cast<int>(history_.size());
    switch (keycode) {
    case Input::Keycodes::Backspace:
        if (!commandLine_.empty())
            commandLine_.pop_back();
        break;
    case Input::Keycodes::Up:
        if (historyIndex_ > 0)
            --historyIndex_;
        if (historyIndex_ < entries)
            commandLine_ = history_[historyIndex_];
        break;
    case Input::Keycodes::Down:
        if (historyIndex_ < entries)
            ++historyIndex_;
        if (historyIndex_ < entries)
            commandLine_ = history_[historyIndex_];
        else
            commandLine_.clear();
        break;
    default: break;
    }
}

void Console::RunCommandLine()
{
    // Logged before it runs, so the command is stored ahead of its own output and errors.
    Log(commandLine_, Message);
    if (commandRunner_) {
        // A failing command becomes an error line instead of an exception leaving the key handler,
        // and it still enters the history below, where it can be recalled and corrected.
        try {
            commandRunner_(commandLine_);
        } catch (const Lua::LuaException& error) {
            Log(error.what(), Error);
        } catch (...) {
            Log("Something about what you entered was wrong but I don't know what", Error);
        }
    }
    history_.push_back(commandLine_);
    // Points past the command just added, so the next Up recalls it.
    historyIndex_ = static_cast<int>(history_.size());
    commandLine_.clear();
}

std::deque<ConsoleEntry> Console::Entries() const
{
    std::lock_guard<std::mutex> guard(lock_);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    return entries_;
}

float Console::Elapsed() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return elapsed_;
}

} // namespace KestrinEngine
