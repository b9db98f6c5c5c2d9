// Text boxes: editing, filters, selection, mouse, drawing. The commit is in EditorTextInputCommit.cpp.
#include "EditorUI/EditorTextInput.h"

#include "Core/Keycodes.h"
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorException.h"
#include "Engine.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/OS/ResourcePath.h"

#include <algorithm>

namespace KestrinEngine {

namespace {

// Keeps a row of one or more text slots that share one cursor, one scroll offset and one
// selection, all of which apply to the current slot. Typing, pasting and deleting follow one path:
// change the text, clear the selection, mark the slot edited, render it again and, if that worked,
// call PropertiesUpdate. ShowText is the program's way in: it replaces the text, clears the edited
// mark and calls no PropertiesUpdate. Update turns mouse and Return into focus, cursor, selection
// and activation, and Draw paints the textures made earlier.
bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNumeral(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// A one-line box holds no control characters (a pasted line end, a tab).
bool HasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes of 0x80 and up would be negative and count as below 0x20, so
        // accented text would be refused without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// The text after the last '/' or '\'.
std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

EditorTextInput::EditorTextInput(SDL_Renderer* renderer, EditorEngine* editor, int slotCount)
    : EditorUI(editor, renderer, TextInputKind, editor->GetSerializationManager())
{
    // At least one slot is made even for a count of zero or less, because Current() needs one and
    // SlotWidth() divides by the count.
    for (int i = 0; i < std::max(slotCount, 1); ++i) {
        auto slot = std::make_unique<TextSlot>();
        slot->background = editor_->GetTexture("TextInputBox.png", renderer_);
        slots_.push_back(std::move(slot));
    }
    selectionTexture_ = editor_->GetTexture("SelectionBar.png", renderer_);
    cursorTexture_ = editor_->GetTexture("TextInputBar.png", renderer_);
}

EditorTextInput::~EditorTextInput()
{
    // Only the rendered text is destroyed here; the background, selection and cursor pictures came
    // from the editor's GetTexture and are left alone.
    for (auto& slot : slots_)
        if (slot->texture)
            SDL_DestroyTexture(slot->texture);
}

void EditorTextInput::SetRejects(bool rejectLetters, bool rejectSymbols)
{
    for (auto& slot : slots_) {
        slot->rejectLetters = rejectLetters;
        slot->rejectSymbols = rejectSymbols;
    }
}

// Judges a text by its first character alone, so callers with longer text pass it one character at
// a time. With both flags set, digits, '-' and '.' get through, while "e", "," and a space do not;
// a space passes when only symbols are rejected. Bytes outside ASCII count as symbols.
bool EditorTextInput::IsRejected(const std::string& text) const
{
    if (text.empty())
        return false;
    const TextSlot& slot = Current();
    const auto c = static_cast<unsigned char>(text.front());
    if (slot.rejectLetters && IsLetter(c))
        return true;
    if (slot.rejectSymbols && !IsLetter(c) && !IsNumeral(c)) {
        if (c == '-' || c == '.')
            return false;
        return !(c == ' ' && !slot.rejectLetters);
    }
    return false;
}

std::string EditorTextInput::GetText() const
{
    return Current().text;
}

std::string EditorTextInput::GetInputTextFromSlot(int slot) const
{
    if (slot < 0 || slot >= SlotCount())
        throw EditorException("Out of range", "EditorTextInput GetInputTextFromSlot",
                              "slot was " + std::to_string(slot) + " vs box size " + std::to_string(SlotCount()));
    return Slot(slot).text;
}

void EditorTextInput::SelectSlot(int slot)
{
    // A slot of -1 means "stay here". Choosing the current slot also returns before
    // ClearSelection, which lets InsertText replace the selected text.
    if (slot < 0 || slot >= SlotCount() || slot == currentSlotIndex_)
        return;
    currentSlotIndex_ = slot;
    ClearSelection();
}

float EditorTextInput::SlotWidth() const
{
    return size_.x / static_cast<float>(SlotCount());
}

void EditorTextInput::ComputeVisibleChars()
{
    // A character is taken as half the point size wide, and at least 1 so the division below is
    // defined. A box 200 wide with two slots and point size 20 shows 100 / 10 = 10 characters per
    // slot.
    const int cell = std::max(pointSize_ / 2, 1);
    visibleChars_ = static_cast<unsigned>(std::max(static_cast<int>(SlotWidth()), 0) / cell);
}

bool EditorTextInput::RenderSlot(TextSlot& slot, const std::string& shown, const std::string& fitted, float width,
                                 float height)
{
    // Each slot has its own texture, but point size, advance and font height are one set for the
    // whole box.
    return RenderFittedText(renderer_, fitted, shown, EditorColours::White, width, height, slot.texture, pointSize_,
                            advance_, fontHeight_);
}

bool EditorTextInput::RenderVisible()
{
    TextSlot& slot = Current();
    // With scroll 2 and four visible characters, "abcdefgh" shows "cdef". The test keeps substr
    // from throwing when the scroll lies past a shortened text.
    const std::string shown = scroll_ < slot.text.size() ? slot.text.substr(scroll_, visibleChars_) : std::string();
    return RenderSlot(slot, shown, shown, 2.0f * size_.x, 2.0f * size_.y);
}

void EditorTextInput::InsertText(int slot, bool push, const std::string& text)
{
    SelectSlot(slot);
    if (IsRejected(text) || HasControlCharacter(text))
        return;
    ComputeVisibleChars();
    TextSlot& current = Current();
    std::string& value = current.text;
    const auto inserted = static_cast<unsigned>(text.size());
    if (!HasSelection()) {
        if (cursor_ < value.size())
            value.insert(cursor_, text);
        else
            value += text;
        // The cursor follows the whole inserted text, so a text event of several characters keeps them in order.
        cursor_ = std::min(cursor_ + inserted, static_cast<unsigned>(value.size()));
        if (cursor_ + 1 == value.size() && visibleChars_ + scroll_ < value.size())
            ++scroll_;
    } else {
        const auto [from, to] = Selection();
        // Selection() does not limit its lower end, so this test keeps replace from throwing and
        // to - from from wrapping. Replacing 1 to 3 of "abcd" with "X" gives "aXd" with the cursor
        // at 2.
        if (from < value.size()) {
            value.replace(from, to - from, text);
            cursor_ = from + inserted;
        }
    }
    ClearSelection();
    current.edited = true;
    // When rendering fails the new text stays in the slot, marked as edited, but PropertiesUpdate
    // is not called.
    if (!RenderVisible())
        return;
    if (push)
        PropertiesUpdate();
}

void EditorTextInput::Paste(const std::string& text)
{
    // Each character meets the filter by itself, so "12a,5" pasted into a number box becomes
    // "125". A selection is replaced by the first accepted character, and the rest follow the
    // cursor.
    for (char c : text)
        InsertText(-1, true, std::string(1, c));
}

void EditorTextInput::DeleteBackward()
{
    TextSlot& current = Current();
    std::string& value = current.text;
    if (value.empty())
        return;
    if (!HasSelection()) {
        if (cursor_ > 0 && cursor_ <= value.size())
            value.erase(cursor_ - 1, 1);
    } else {
        const auto [from, to] = Selection();
        if (from < to)
            value.erase(from, to - from);
        // One too far on purpose, as the shared step below takes one off: deleting 1 to 3 of
        // "abcd" sets the cursor to 2, then 1.
        cursor_ = from + 1;
    }
    ClearSelection();
    ComputeVisibleChars();
    if (cursor_ != 0)
        --cursor_;
    cursor_ = std::min(cursor_, static_cast<unsigned>(value.size()));
    if (scroll_ != 0 && (visibleChars_ < value.size() || visibleChars_ < cursor_))
        --scroll_;
    current.edited = true;
    if (!RenderVisible())
        return;
    PropertiesUpdate();
}

void EditorTextInput::DeleteForward()
{
    TextSlot& current = Current();
    std::string& value = current.text;
    if (value.empty())
        return;
    if (!HasSelection()) {
        if (cursor_ < value.size())
            value.erase(cursor_, 1);
    } else {
        const auto [from, to] = Selection();
        if (from < to)
            value.erase(from, to - from);
        cursor_ = from;
    }
    cursor_ = std::min(cursor_, static_cast<unsigned>(value.size()));
    ClearSelection();
    current.edited = true;
    if (!RenderSlot(current, value, value, 2.0f * size_.x, 2.0f * size_.y))
        return;
    PropertiesUpdate();
}

void EditorTextInput::NextSlot()
{
    const auto cursorBeforeLast = [](const TextSlot& slot) {
        // "abc" gives 2. Empty text needs its own case, since size() - 1 would wrap to a huge
        // value.
        return slot.text.empty() ? 0u : static_cast<unsigned>(slot.text.size() - 1);
    };
    if (currentSlotIndex_ + 1 < SlotCount()) {
        SelectSlot(currentSlotIndex_ + 1);
        cursor_ = cursorBeforeLast(Current());
    } else if (EditorTextInput* target = tabTarget_.Get()) {
        // Focus goes to the other box while this one keeps its current slot; the PropertiesUpdate
        // below still runs for this box.
        editor_->focusedTextInput_ = target->Ref<EditorTextInput>();
    } else {
        SelectSlot(0);
        cursor_ = cursorBeforeLast(Current());
    }
    PropertiesUpdate();
}

EditorTextInput::Range EditorTextInput::Selection() const
{
    const auto length = static_cast<unsigned>(Current().text.size());
    // Puts the ends in order, so dragging leftwards works: start 5 and end 2 over four characters
    // give 2 to 4. The end is exclusive. Only the upper end is limited to the text, so from can
    // exceed to, and callers compare them before subtracting.
    return Range{std::min(selectionStart_, selectionEnd_), std::min(std::max(selectionStart_, selectionEnd_), length)};
}

std::string EditorTextInput::GetSelectedText() const
{
    const std::string& value = Current().text;
    const auto [from, to] = Selection();
    return from < to ? value.substr(from, to - from) : std::string();
}

void EditorTextInput::MoveCursorLeft()
{
    if (cursor_ == 0)
        return;
    --cursor_;
    // The view follows once the cursor passes its left edge.
    if (cursor_ < scroll_)
        --scroll_;
}

void EditorTextInput::MoveCursorRight()
{
    if (cursor_ < Current().text.size())
        ++cursor_;
}

void EditorTextInput::SelectAll()
{
    selectionStart_ = 0;
    selectionEnd_ = static_cast<unsigned>(Current().text.size());
}

void EditorTextInput::ShowText(int slot, const std::string& text, bool filtered)
{
    // A slot out of range means the current one. Text can be shown in another slot without making
    // that slot current.
    const int index = slot < 0 || slot >= SlotCount() ? currentSlotIndex_ : slot;
    TextSlot& target = *slots_[static_cast<std::size_t>(index)];
    if (filtered) {
        target.text.clear();
        for (char c : text) {
            const std::string one(1, c);
            if (!IsRejected(one))
                target.text += one;
        }
    } else {
        target.text = text;
    }
    // Text set by the program does not count as the user's edit. The cursor and scroll below are
    // shared, so showing text in any slot sends them back to the start.
    target.edited = false;
    cursor_ = 0;
    scroll_ = 0;
    ComputeVisibleChars();
    // Without the editor font the slot is shown without text until the next edit or layout.
    RenderSlot(target, target.text.substr(0, visibleChars_), target.text, size_.x, size_.y);
}

void EditorTextInput::TidyNumber(SDL_Window* window)
{
    if (!editor_->IsMouseInWindow(window))
        return;
    const TextSlot& current = Current();
    if (current.rejectLetters && current.rejectSymbols) {
        const std::string before = current.text;
        // A minus inside the text starts the number it tidies to ("-007" is -7); the sign of an exponent the
        // program showed ("1e-05") is part of its number.
        std::size_t minus = std::string::npos;
        // The last minus that qualifies wins. In "1e-05" the minus follows an 'e' and is passed
        // over, so the whole text is kept.
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] == '-' && (i == 0 || (before[i - 1] != 'e' && before[i - 1] != 'E')))
                minus = i;
        std::string from = minus == std::string::npos ? before : before.substr(minus);
        if (from.empty() || from == "-")
            from = "0";
        // Zeros before the first other character go ("0012" is 12, "0.5" is .5); a leading minus stays.
        std::string tidy;
        // A lone "0" is exempt, because trimming would leave it empty.
        bool leading = from != "0";
        for (char c : from) {
            if (leading && c == '0')
                continue;
            // A minus does not end the run of zeros, so "-007" becomes "-7" and "-0.5" becomes
            // "-.5".
            if (c != '-')
                leading = false;
            tidy += c;
        }
        // Tidying never changes the number: what was committed was the number the text began with, so a text
        // whose tidy form reads otherwise ("5-3", "12-") shows that number instead.
        const double number = ParseNumberText(before);
        // Shown unfiltered, because the filter of a number box would drop the 'e' from a number
        // with an exponent.
        ShowText(-1, NumberTextShows(tidy, number) ? tidy : FormatNumberText(number), false);
    }
    // A number row shows what its member holds, whatever the text came to.
    ShowHeldNumbers(false);
}

void EditorTextInput::DropFile(SDL_Window* window, const std::string& path)
{
    // A picture's name is no number: a number box takes no drop (tile45.png would type 45).
    const bool numeric = Current().rejectLetters && Current().rejectSymbols;
    if (!IsMouseOver(window) || numeric || IsNumberRow())
        return;
    const std::size_t dot = path.find_last_of('.');
    // The extension is compared with the list exactly as written, so "PNG" and "png" differ; a
    // name without a dot gives an empty extension.
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    const auto& images = editor_->imageExtensions_;
    if (std::find(images.begin(), images.end(), extension) == images.end())
        return;
    const std::string name = FileNameOf(path);
    // Checked before the name becomes part of a path under the texture folder.
    if (!Platform::IsSafeFileName(name))
        return;
    // Copied before the name is typed, because each typed character can trigger PropertiesUpdate
    // and the last one completes the name.
    CopyFileIfMissing("Resources/Textures/" + name, path);
    for (char c : name)
        InsertText(-1, true, std::string(1, c));
}

int EditorTextInput::SlotAt(SDL_Window* window) const
{
    const glm::vec3 mouse = editor_->GetWindowMouse(window);
    const float width = SlotWidth();
    for (int i = 0; i < SlotCount(); ++i) {
        const float left = position_.x + static_cast<float>(i) * width;
        // Both edges count, so a mouse on the border of two slots belongs to the left one.
        if (left <= mouse.x && mouse.x <= left + width && position_.y <= mouse.y && mouse.y <= position_.y + size_.y)
            return i;
    }
    return -1;
}

unsigned EditorTextInput::CharIndexAt(SDL_Window* window) const
{
    const int slot = SlotAt(window);
    if (slot < 0)
        return 0;
    const glm::vec3 mouse = editor_->GetWindowMouse(window);
    const auto length = static_cast<unsigned>(Slot(slot).text.size());
    const float left = position_.x + static_cast<float>(static_cast<int>(static_cast<float>(slot) * SlotWidth()));
    const auto cell = static_cast<float>(advance_);
    // Past the last character the answer is the length, so a click there puts the cursor at the
    // end. With the slot's left at 100, an advance of 8 and five characters, x = 121 gives index 2
    // and x = 141 gives 5.
    if (mouse.x > left + cell * static_cast<float>(length))
        return length;
    if (mouse.x < 0.0f || length == 0)
        return 0;
    const bool inHeight = position_.y <= mouse.y && mouse.y <= position_.y + size_.y;
    for (unsigned k = 0; k < length && inHeight; ++k)
        if (left + static_cast<float>(k) * cell <= mouse.x && mouse.x <= left + static_cast<float>(k + 1) * cell)
            return k;
    return 0;
}

void EditorTextInput::Update(SDL_Window* window, const double& dt)
{
    if (hidden_)
        return;
    const Press press = TrackPress(window);
    if (press.started) {
        // Both ends start on the same character, so a plain click selects nothing until the mouse
        // is dragged.
        selectionStart_ = selectionEnd_ = CharIndexAt(window);
        justPressed_ = true;
        dragging_ = true;
        if (const int slot = SlotAt(window); slot >= 0)
            currentSlotIndex_ = slot;
        editor_->focusedTextInput_ = Ref<EditorTextInput>();
        cursor_ = CharIndexAt(window);
        cursorVisible_ = true;
    }

    if (activateFunction_ && editor_->GetEngine() &&
        editor_->GetEngine()->Input().KeyTriggered(Input::Keycodes::Return)) {
        // Filled before the call, because the function is handed only the editor and finds the
        // box's text, name and group there.
        editor_->activatedText_ = GetText();
        editor_->activatedName_ = name_;
        editor_->activatedGroup_ = group_;
        activateFunction_(editor_);
    }

    if (press.released) {
        // The selection follows the mouse only while the press that started it lasts.
        dragging_ = false;
        if (press.hover && justPressed_) {
            justPressed_ = false;
            return;
        }
    }

    blinkTimer_ -= static_cast<float>(dt);
    if (blinkTimer_ < 0.0f) {
        blinkTimer_ = blinkPeriod_;
        cursorVisible_ = !cursorVisible_;
    }
    // Comes after the blink, so a box without focus hides its cursor again in the same update and
    // cannot extend a selection.
    if (editor_->focusedTextInput_.Get() != this) {
        cursorVisible_ = false;
        return;
    }
    if (dragging_ && editor_->GetEngine()->Input().IsLeftMouseDown())
        selectionEnd_ = CharIndexAt(window);
}

void EditorTextInput::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (hidden_)
        return;
    ComputeVisibleChars();
    const float width = SlotWidth();
    const int slotCount = SlotCount();
    const bool focused = editor_->focusedTextInput_.Get() == this;
    // Whole pixels: a width of 205 over two slots gives a stride of 102 for text and cursor, while
    // the backgrounds use 102.5.
    const int cellStride = static_cast<int>(size_.x) / slotCount;
    const float textY = static_cast<float>(static_cast<int>(position_.y) + static_cast<int>(size_.y) / 8);
    for (int i = 0; i < slotCount; ++i) {
        const TextSlot& slot = Slot(i);
        DrawTexture(renderer, slot.background, width * static_cast<float>(i) + position_.x - 10.0f, position_.y, width,
                    size_.y);
        if (focused && HasSelection() && i == currentSlotIndex_) {
            const float x = width * static_cast<float>(i) + position_.x + 10.0f +
                            static_cast<float>(advance_) * static_cast<float>(std::min(selectionStart_, selectionEnd_));
            const auto span =
                static_cast<float>(std::max(selectionStart_, selectionEnd_) - std::min(selectionStart_, selectionEnd_));
            DrawTexture(renderer, selectionTexture_, x, position_.y, static_cast<float>(advance_) * span,
                        static_cast<float>(fontHeight_));
        }
        const float x = static_cast<float>(cellStride * i) + position_.x + 10.0f;
        // The texture is stretched to one advance per shown character, the same cell the cursor
        // and selection are placed by: five characters at advance 8 fill 40 pixels.
        const auto shown = std::min(static_cast<unsigned>(slot.text.size()), visibleChars_);
        DrawTexture(renderer, slot.texture, x, textY, static_cast<float>(advance_) * static_cast<float>(shown),
                    static_cast<float>(fontHeight_));
    }
    if (cursorVisible_) {
        // Limited to the visible count, so the cursor of a long text is not drawn beyond the
        // characters shown.
        const float x = static_cast<float>(cellStride * currentSlotIndex_) + position_.x + 10.0f +
                        static_cast<float>(advance_) * static_cast<float>(std::min(cursor_, visibleChars_));
        DrawTexture(renderer, cursorTexture_, x, textY, static_cast<float>(advance_ / 8),
                    static_cast<float>(fontHeight_));
    }
}

void EditorTextInput::Resize(SDL_Renderer*)
{
    // Stops at the first slot that fails to render; the slots after it are not rendered again.
    for (auto& slot : slots_)
        if (!RenderSlot(*slot, slot->text, slot->text, 2.0f * size_.x, 2.0f * size_.y))
            return;
}

void EditorTextInput::OnEnter(SDL_Window*)
{
    if (EditorUI* attached = attachedWidget_.Get())
        attached->Activate();
}

void EditorTextInput::Describe(Platform::JsonValue& entry) const
{
    entry["text"] = GetText();
    Platform::JsonValue::Array slots;
    for (const auto& slot : slots_)
        slots.emplace_back(slot->text);
    entry["slots"] = Platform::JsonValue(std::move(slots));
    entry["currentSlot"] = currentSlotIndex_;
    entry["cursor"] = static_cast<int>(cursor_);
    entry["focused"] = editor_->focusedTextInput_.Get() == this;
}

void EditorTextInput::Activate()
{
    if (!activateFunction_)
        return;
    editor_->activatedText_ = GetText();
    // Adds the id and tag to the name and group that Update fills on Return.
    CopyActivationFields();
    activateFunction_(editor_);
}

} // namespace KestrinEngine
