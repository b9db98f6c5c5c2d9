// Keyboard and mouse state per frame, with recording, playback and random input.
#include "Core/InputManager.h"

#include "Core/Keycodes.h"
#include "Core/Messages.h"
#include "Platform/Lua/LifetimeRegistry.h"
#include "Platform/OS/WholeFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace KestrinEngine::Input {

namespace {

// The key-name table, in the order `KeyNames` lists it.
constexpr KeyName KeyNameTable[] = {
    {"Unknown", Keycodes::Unknown},
    {"Backspace", Keycodes::Backspace},
    {"Tab", Keycodes::Tab},
    {"Return", Keycodes::Return},
    {"Escape", Keycodes::Escape},
    {"Space", Keycodes::Space},
    {"Delete", Keycodes::Delete},
    {"A", Keycodes::A},
    {"B", Keycodes::B},
    {"C", Keycodes::C},
    {"D", Keycodes::D},
    {"E", Keycodes::E},
    {"F", Keycodes::F},
    {"G", Keycodes::G},
    {"H", Keycodes::H},
    {"I", Keycodes::I},
    {"J", Keycodes::J},
    {"K", Keycodes::K},
    {"L", Keycodes::L},
    {"M", Keycodes::M},
    {"N", Keycodes::N},
    {"O", Keycodes::O},
    {"P", Keycodes::P},
    {"Q", Keycodes::Q},
    {"R", Keycodes::R},
    {"S", Keycodes::S},
    {"T", Keycodes::T},
    {"U", Keycodes::U},
    {"V", Keycodes::V},
    {"W", Keycodes::W},
    {"X", Keycodes::X},
    {"Y", Keycodes::Y},
    {"Z", Keycodes::Z},
    {"F1", Keycodes::F1},
    {"F2", Keycodes::F2},
    {"F3", Keycodes::F3},
    {"F4", Keycodes::F4},
    {"F5", Keycodes::F5},
    {"F6", Keycodes::F6},
    {"F7", Keycodes::F7},
    {"F8", Keycodes::F8},
    {"F9", Keycodes::F9},
    {"F10", Keycodes::F10},
    {"F11", Keycodes::F11},
    {"F12", Keycodes::F12},
    {"Insert", Keycodes::Insert},
    {"Home", Keycodes::Home},
    {"PageUp", Keycodes::PageUp},
    {"PageDown", Keycodes::PageDown},
    {"End", Keycodes::End},
    {"Right", Keycodes::Right},
    {"Left", Keycodes::Left},
    {"Up", Keycodes::Up},
    {"Down", Keycodes::Down},
    {"LeftCtrl", Keycodes::LeftCtrl},
    {"LeftShift", Keycodes::LeftShift},
    {"LeftAlt", Keycodes::LeftAlt},
    {"RightCtrl", Keycodes::RightCtrl},
    {"RightShift", Keycodes::RightShift},
    {"RightAlt", Keycodes::RightAlt},
    {"Num0", Keycodes::Num0},
    {"Num1", Keycodes::Num1},
    {"Num2", Keycodes::Num2},
    {"Num3", Keycodes::Num3},
    {"Num4", Keycodes::Num4},
    {"Num5", Keycodes::Num5},
    {"Num6", Keycodes::Num6},
    {"Num7", Keycodes::Num7},
    {"Num8", Keycodes::Num8},
    {"Num9", Keycodes::Num9},
};

// The even bits of a word. Each word holds 16 slots of two bits, the lower for down and the upper
// for pressed this frame, so masking with this ends the presses and keeps what is held.
constexpr std::uint32_t DownBits = 0x55555555u;

// Mouse buttons by number: the bit pair of each (down bit, pressed bit one above it).
constexpr int ButtonDownBit[] = {0, 2, 4, 8, 6};
constexpr int ButtonCount = 5;
constexpr int LeftButton = 0;
constexpr int RightButton = 1;

// SDL's button index to our button number; 5 for buttons that have no bits.
int ButtonNumber(int sdlButton)
{
    // The two side buttons cross over: X1 is number 4 and X2 is number 3. ButtonDownBit crosses
    // them back, so X1 uses bit 6 and X2 bit 8.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 4;
    case SDL_BUTTON_X2: return 3;
    default: return ButtonCount;
    }
}

// Keeps the down bits and sets the pressed bit of every slot that was up in `previous`.
std::uint32_t WithRisingEdges(std::uint32_t down, std::uint32_t previous)
{
    down &= DownBits;
    // With down 0b0101 and previous 0b0001, only the second slot is new: 0b0100 shifts to 0b1000
    // and the result is 0b1101. Pressed bits in `previous` do no harm, since `down` has even bits
    // only.
    return down | ((down & ~previous) << 1);
}

// A record's duration counts as used up within the precision the file keeps (six significant figures).
bool UsedUp(double remaining, double length)
{
    // The relative part rules for ordinary lengths: for a length of 2 the limit is 0.00002. The
    // absolute part keeps a limit above zero for very short ones.
    return remaining <= std::max(1e-9, length * 1e-5);
}

float RandomUnit()
{
    // Both ends are possible, 0 and exactly 1.
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
}

} // namespace

InputManager::InputManager(bool record, bool playback, const char* file, bool random)
    : record_(record)
    , playback_(playback)
    , random_(random)
    , inputFile_(file ? file : "")
{
    // Playback is tested first, so with both flags set the file is read and not emptied. A problem
    // is only stored here; the first Update logs it.
    if (playback_) {
        const Platform::WholeFile file = Platform::ReadWholeFile(inputFile_);
        std::istringstream in(file.text);
        std::string problem;
        const std::vector<InputRecord> records = ReadInputRecords(in, &problem);
        // Records read before a damaged one are kept. With an empty queue, the first Update ends
        // playback at once.
        playbackQueue_.assign(records.begin(), records.end());
        if (file.missing)
            startProblem_ = "The input recording " + inputFile_ + " does not exist; the input is live.";
        else if (!file)
            startProblem_ =
                "The input recording " + inputFile_ + " could not be read: " + file.error + "; the input is live.";
        else if (!problem.empty())
            startProblem_ = "The input recording " + inputFile_ + " is damaged: " + problem +
                            ". The records before it play back, then the input is live.";
    } else if (record_) {
        // Empties the file once per run, because WriteRecords only appends; without this a new
        // recording would follow the old one.
        std::ofstream out(inputFile_, std::ios::trunc);
        if (!out)
            LogMessage("Could not create the input recording file " + inputFile_, Warning);
    }
    if (const char* trace = std::getenv("KESTRIN_INPUT_TRACE"); trace && *trace)
        trace_.open(trace, std::ios::trunc);
    keyNames_.reserve(std::size(KeyNameTable));
    for (const KeyName& key : KeyNameTable)
        keyNames_.push_back(CodeToString(key.code));
    Lua::LifetimeRegistry::Begin(this);
}

InputManager::~InputManager()
{
    Lua::LifetimeRegistry::End(this);
    if (!record_)
        return;
    // The state current at shutdown has lasted until now: it belongs in the file like every other.
    recordQueue_.push_back(lastRecord_);
    WriteRecords();
}

void InputManager::SetWindowSize(int width, int height)
{
    windowSize_ = {width, height};
}

// The cameras are kept as plain pointers and used in later calls, so each must stay alive until it
// is replaced here or by a mouse move. Null is allowed and leaves the matching position as it was.
void InputManager::SetCameras(const CameraView* mainCamera, const CameraView* uiCamera)
{
    mainCamera_ = mainCamera;
    uiCamera_ = uiCamera;
}

int InputManager::KeySlot(int code)
{
    // Codes from 128 up keep only their low byte. SDL gives keys without a character a code with a
    // high marker bit, so F1, 0x4000003A, lands in slot 0x3A = 58. A negative code passes through
    // unchanged and ends as -1.
    const int slot = code < 128 ? code : (code & 0xFF);
    return slot >= 0 && slot < SlotCount ? slot : -1;
}

// A press sets both bits, while a release clears the down bit only, so a press made in the same
// frame can still be seen. Slot 20 is word 1, bits 8 and 9. The slot must be in range; callers get
// it from KeySlot, which gives -1 for a bad code.
void InputManager::SetSlot(int slot, bool down)
{
    std::uint32_t& word = keys_[slot / 16];
    const int bit = 2 * (slot % 16);
    if (down)
        word |= 3u << bit;
    else
        word &= ~(1u << bit);
}

bool InputManager::SlotDown(int slot) const
{
    return (keys_[slot / 16] >> (2 * (slot % 16))) & 1u;
}

bool InputManager::SlotPressed(int slot) const
{
    return (keys_[slot / 16] >> (2 * (slot % 16) + 1)) & 1u;
}

// Carries out the releases that came in the same frame as their press. OnKeyReleased and
// OnMouseButtonReleased put them off so that a quick tap is down for the rest of its frame.
void InputManager::ApplyHeldReleases()
{
    for (int w = 0; w < KeyWordCount; ++w)
        keys_[w] &= ~heldReleases_[w];
    mouseButtons_ &= ~heldButtonReleases_;
    heldReleases_.fill(0);
    heldButtonReleases_ = 0;
}

void InputManager::TraceFrame()
{
    // Each frame gives one line: the key words, the button word, then the world position last
    // worked out by GetMousePosition. The flush at its end keeps finished lines if the program
    // stops abruptly.
    for (std::uint32_t word : keys_)
        trace_ << word << ' ';
    trace_ << mouseButtons_ << ' ' << mouseWorld_.x << ' ' << mouseWorld_.y << ' ' << mouseWorld_.z << std::endl;
}

void InputManager::Update(double deltaTime)
{
    // Said in the first frame, once the console is there to put it in the log as well.
    if (!startProblem_.empty()) {
        LogMessage(startProblem_, Warning);
        startProblem_.clear();
    }
    // A frame's events arrive after its Update, so its final state is traced at the start of the
    // next one. The first call has no finished frame to trace.
    if (trace_.is_open() && framesBegun_)
        TraceFrame();
    framesBegun_ = true;
    if (playback_) {
        PlaybackStep(deltaTime);
        return;
    }
    // Pressed bits last one frame. They must go before RecordStep compares, as records hold down
    // bits only, and before RandomStep, whose new presses have to survive into this frame.
    for (std::uint32_t& word : keys_)
        word &= DownBits;
    mouseButtons_ &= DownBits;
    // The recording compares the state the last frame ended with, its taps included; then the taps end.
    if (record_)
        RecordStep(deltaTime);
    ApplyHeldReleases();
    if (random_ && !record_)
        RandomStep();
}

void InputManager::PlaybackStep(double deltaTime)
{
    // The front record has been in force since an earlier frame: that frame's time is used up from it.
    if (playbackApplied_) {
        InputRecord& current = playbackQueue_.front();
        // Time beyond the end of a record is dropped, not taken from the next one, so every record
        // with a positive duration is in force for at least one frame.
        current.duration -= deltaTime;
        if (UsedUp(current.duration, playbackLength_))
            playbackQueue_.pop_front();
        playbackApplied_ = false;
    }
    // A record of no duration was the state before the first frame; no frame saw it.
    while (!playbackQueue_.empty() && playbackQueue_.front().duration <= 0.0)
        playbackQueue_.pop_front();
    if (playbackQueue_.empty()) {
        // Live input starts with nothing held: a key down in the last record would otherwise stay down.
        playback_ = false;
        keys_.fill(0);
        mouseButtons_ = 0;
        return;
    }
    const InputRecord& next = playbackQueue_.front();
    // Only down bits are recorded; a key or button that was up in the previous frame went down in this one.
    for (int w = 0; w < KeyWordCount; ++w)
        keys_[w] = WithRisingEdges(next.keys[w], keys_[w]);
    mouseButtons_ = WithRisingEdges(next.buttons, mouseButtons_);
    mouseWorld_ = {next.mousePosition[0], next.mousePosition[1], next.mousePosition[2]};
    // This is the time left at the start of the frame, not the full length in the file, and it
    // scales the tolerance UsedUp applies in the next frame.
    playbackLength_ = next.duration;
    playbackApplied_ = true;
}

void InputManager::RecordStep(double deltaTime)
{
    // Only a change of keys or buttons starts a new record; mouse movement alone does not. A state
    // unchanged over three frames of 0.5 becomes one record of 1.5.
    if (keys_ == lastRecord_.keys && mouseButtons_ == lastRecord_.buttons) {
        lastRecord_.duration += deltaTime;
        return;
    }
    recordQueue_.push_back(lastRecord_);
    lastRecord_.keys = keys_;
    lastRecord_.buttons = mouseButtons_;
    // The position is the one GetMousePosition last worked out, taken when the record begins and
    // not updated while it lasts.
    lastRecord_.mousePosition[0] = mouseWorld_.x;
    lastRecord_.mousePosition[1] = mouseWorld_.y;
    lastRecord_.mousePosition[2] = mouseWorld_.z;
    lastRecord_.duration = deltaTime;
    // Writing at every change leaves only the current state outside the file; the destructor adds
    // that one.
    WriteRecords();
}

void InputManager::RandomStep()
{
    if (std::rand() % 60 == 0) {
        // The order of the random calls matters: swapping these two lines would give other
        // positions for the same seed.
        mouseWindow_.y = RandomUnit() * static_cast<float>(windowSize_.y);
        mouseWindow_.x = RandomUnit() * static_cast<float>(windowSize_.x);
    }
    // Converted in every step, even when the pointer stayed put, because the camera may have
    // moved.
    if (uiCamera_)
        mouseUI_ = WindowToWorld(mouseWindow_, windowSize_, *uiCamera_);
    const int choice = std::rand() % 4;
    // Half of the steps try a mouse button, but only 2 of the 100 numbers do anything, so a button
    // toggles in about 1 step of 100.
    if (choice >= 2) {
        const int button = std::rand() % 100;
        if (button == LeftButton || button == RightButton) {
            if (IsButtonDown(button))
                ReleaseButtonNumber(button);
            else
                PressButtonNumber(button);
        }
        return;
    }
    // One step in eight toggles a slot from 0 to 229, and three in eight toggle slot 0. Escape can
    // be released here but is never pressed.
    if (std::rand() % 4 == 3) {
        const int slot = std::rand() % 230;
        if (SlotDown(slot))
            SetSlot(slot, false);
        else if (slot != KeySlot(Keycodes::Escape))
            SetSlot(slot, true);
    } else {
        SetSlot(0, !SlotDown(0));
    }
}

void InputManager::WriteRecords()
{
    std::ofstream out(inputFile_, std::ios::app);
    // The queue is left alone when the file cannot be opened, so the next call tries the same
    // records again, in order.
    if (!out)
        return;
    while (!recordQueue_.empty()) {
        WriteInputRecord(out, recordQueue_.front());
        recordQueue_.pop_front();
    }
}

void InputManager::HandleEvent(const SDL_Event& event, const CameraView* mainCamera, const CameraView* uiCamera)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        // Repeats of a held key are dropped; SetSlot would otherwise set the pressed bit again and
        // the key would count as newly pressed.
        if (!event.key.repeat)
            OnKeyPressed(event.key.keysym.sym);
        break;
    case SDL_KEYUP: OnKeyReleased(event.key.keysym.sym); break;
    case SDL_MOUSEBUTTONDOWN: OnMouseButtonPressed(event.button.button); break;
    case SDL_MOUSEBUTTONUP: OnMouseButtonReleased(event.button.button); break;
    case SDL_MOUSEMOTION:
        OnMouseMoved(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), mainCamera, uiCamera);
        break;
    default: break;
    }
}

void InputManager::OnKeyPressed(int code)
{
    const int slot = KeySlot(code);
    if (playback_ || slot < 0)
        return;
    SetSlot(slot, true);
    // A press cancels a release still waiting from this frame, so press, release, press leaves the
    // key down.
    heldReleases_[slot / 16] &= ~(1u << (2 * (slot % 16)));
}

void InputManager::OnKeyReleased(int code)
{
    const int slot = KeySlot(code);
    if (playback_ || slot < 0)
        return;
    // A pressed bit still set means the key went down in this frame. Clearing the down bit now
    // would hide the tap from KeyDown, so the release waits for the next Update.
    if (SlotPressed(slot))
        heldReleases_[slot / 16] |= 1u << (2 * (slot % 16));
    else
        SetSlot(slot, false);
}

void InputManager::PressButtonNumber(int number)
{
    mouseButtons_ |= 3u << ButtonDownBit[number];
}

void InputManager::ReleaseButtonNumber(int number)
{
    mouseButtons_ &= ~(1u << ButtonDownBit[number]);
}

void InputManager::OnMouseButtonPressed(int sdlButton)
{
    const int number = ButtonNumber(sdlButton);
    if (playback_ || number >= ButtonCount)
        return;
    PressButtonNumber(number);
    heldButtonReleases_ &= ~(1u << ButtonDownBit[number]);
}

void InputManager::OnMouseButtonReleased(int sdlButton)
{
    const int number = ButtonNumber(sdlButton);
    if (playback_ || number >= ButtonCount)
        return;
    if ((mouseButtons_ >> (ButtonDownBit[number] + 1)) & 1u)
        heldButtonReleases_ |= 1u << ButtonDownBit[number];
    else
        ReleaseButtonNumber(number);
}

// Playback blocks all position changes, while random input blocks the window and UI positions but
// still lets the global one follow the real mouse. The cameras are stored in every mode.
void InputManager::OnMouseMoved(float x, float y, const CameraView* mainCamera, const CameraView* uiCamera)
{
    SetUIMousePosition(uiCamera, x, y);
    if (!playback_ && !random_)
        mouseWindow_ = {x, y};
    mainCamera_ = mainCamera;
    if (!playback_)
        mouseGlobal_ = {x, y};
}

void InputManager::SetUIMousePosition(const CameraView* uiCamera, float x, float y)
{
    // The conversion happens when the mouse moves, so a camera that moves later does not change
    // the UI position by itself. A null camera keeps the old position.
    if (!playback_ && !random_ && uiCamera)
        mouseUI_ = WindowToWorld({x, y}, windowSize_, *uiCamera);
    uiCamera_ = uiCamera;
}

bool InputManager::KeyDown(int code) const
{
    const int slot = KeySlot(code);
    return slot >= 0 && SlotDown(slot);
}

bool InputManager::KeyTriggered(int code) const
{
    const int slot = KeySlot(code);
    return slot >= 0 && SlotPressed(slot);
}

bool InputManager::IsLeftMouseDown() const
{
    return IsButtonDown(LeftButton);
}

bool InputManager::IsRightMouseDown() const
{
    return IsButtonDown(RightButton);
}

bool InputManager::IsLeftMouseTriggered() const
{
    return (mouseButtons_ >> (ButtonDownBit[LeftButton] + 1)) & 1u;
}

bool InputManager::IsRightMouseTriggered() const
{
    return (mouseButtons_ >> (ButtonDownBit[RightButton] + 1)) & 1u;
}

bool InputManager::IsButtonDown(int number) const
{
    // The number indexes ButtonDownBit, so anything outside 0 to 4 has to be turned away first.
    if (number < 0 || number >= ButtonCount)
        return false;
    return (mouseButtons_ >> ButtonDownBit[number]) & 1u;
}

bool InputManager::IsSkipTriggered() const
{
    return KeyTriggered(Keycodes::Space) || KeyTriggered(Keycodes::Escape) || KeyTriggered(Keycodes::Return) ||
           IsLeftMouseTriggered() || IsRightMouseTriggered();
}

// Converts at the time of the call, so a still mouse follows a moving camera. The result is stored
// because recording and tracing read it; during playback the recorded position is returned.
glm::vec3 InputManager::GetMousePosition()
{
    if (mainCamera_ && !playback_)
        mouseWorld_ = WindowToWorld(mouseWindow_, windowSize_, *mainCamera_);
    return mouseWorld_;
}

glm::vec3 InputManager::GetUIMousePosition() const
{
    return mouseUI_;
}

glm::vec2 InputManager::GetMouseGlobalPosition() const
{
    return mouseGlobal_;
}

glm::vec3 InputManager::WindowToWorld(glm::vec2 window, glm::ivec2 windowSize, const CameraView& camera)
{
    const glm::vec2 half = camera.GetViewportSize();
    const glm::vec3 position = camera.GetViewPosition();
    // A window not sized yet has no pixels to convert from; its centre stands for every position.
    const float u = windowSize.x > 0 ? window.x / static_cast<float>(windowSize.x) : 0.5f;
    const float v = windowSize.y > 0 ? window.y / static_cast<float>(windowSize.y) : 0.5f;
    // The viewport size acts as half extents, and y is negated because window y grows downwards.
    // In an 800 by 600 window, (600, 150) gives u = 0.75 and v = 0.25; with half (4, 3) and the
    // camera at (10, 5) the result is (12, 6.5).
    return {2.0f * half.x * (u - 0.5f) + position.x, -2.0f * half.y * (v - 0.5f) + position.y, position.z};
}

std::span<const KeyName> InputManager::KeyTable()
{
    return KeyNameTable;
}

// Lists the exceptions only, so a code that is not in the key table also gives true.
bool InputManager::InScriptKeys(int code)
{
    switch (code) {
    case Keycodes::Unknown:
    case Keycodes::Delete:
    case Keycodes::Insert:
    case Keycodes::Home:
    case Keycodes::PageUp:
    case Keycodes::PageDown:
    case Keycodes::End: return false;
    default: return true;
    }
}

// Null means the engine has no use of its own for the key, so check before making a string of it.
const char* InputManager::EngineUseOf(int code)
{
    switch (code) {
    case Keycodes::F1: return "takes a screenshot";
    case Keycodes::F2: return "shows the frame rate";
    default: return nullptr;
    }
}

std::string InputManager::CodeToString(int code)
{
    for (const KeyName& key : KeyNameTable)
        if (key.code == code)
            return key.name;
    return "Unknown";
}

// The match is exact, including case: "A" is found, while "a" gives Unknown, the same answer as
// the name "Unknown" itself.
int InputManager::StringToCode(const std::string& name)
{
    for (const KeyName& key : KeyNameTable)
        if (name == key.name)
            return key.code;
    return Keycodes::Unknown;
}

} // namespace KestrinEngine::Input
