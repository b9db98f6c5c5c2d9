// Text boxes: editing, filters, selection, mouse, drawing. The commit is in EditorTextInputCommit.cpp.
#include "EditorUI/Widgets/EditorTextInput.h"

#include "Core/Keycodes.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorFocus.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/ResourceImport.h"
#include "EditorUI/Widgets/Utf8Text.h"
#include "EditorUI/Widgets/WidgetInput.h"
#include "Engine.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/OS/ResourcePath.h"

#include <algorithm>

namespace KestrinEngine {

namespace {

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

EditorTextInput::EditorTextInput(SDL_Renderer* renderer, WidgetServices& services, int slotCount)
    : EditorUI(services, renderer, TextInputKind)
{
    for (int i = 0; i < std::max(slotCount, 1); ++i) {
        auto slot = std::make_unique<TextSlot>();
        slot->background = services_.pictures.GetTexture("TextInputBox.png", renderer_);
        slots_.push_back(std::move(slot));
    }
    selectionTexture_ = services_.pictures.GetTexture("SelectionBar.png", renderer_);
    cursorTexture_ = services_.pictures.GetTexture("TextInputBar.png", renderer_);
}

EditorTextInput::~EditorTextInput()
{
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
    if (slot < 0 || slot >= SlotCount() || slot == currentSlotIndex_)
        return;
    LeaveCurrentSlot();
    currentSlotIndex_ = slot;
    ClearSelection();
}

void EditorTextInput::LeaveCurrentSlot()
{
    // Only the current slot scrolls: the slot left behind shows its text from the start again.
    if (scroll_ == 0)
        return;
    scroll_ = 0;
    RenderShown(currentSlotIndex_, false, 2.0f * size_.x, 2.0f * size_.y);
}

unsigned EditorTextInput::Length(const TextSlot& slot)
{
    return static_cast<unsigned>(Utf8::CharacterCount(slot.text));
}

void EditorTextInput::EraseCharacters(unsigned from, unsigned to)
{
    std::string& value = Current().text;
    const std::size_t first = Utf8::ByteOffset(value, from);
    value.erase(first, Utf8::ByteOffset(value, to) - first);
}

void EditorTextInput::KeepCursorInView()
{
    const unsigned length = Length(Current());
    // The shown part never starts further in than a full view of the text's end needs...
    scroll_ = std::min(scroll_, length > visibleChars_ ? length - visibleChars_ : 0u);
    // ...and always holds the cursor.
    if (cursor_ < scroll_)
        scroll_ = cursor_;
    else if (cursor_ > scroll_ + visibleChars_)
        scroll_ = cursor_ - visibleChars_;
}

float EditorTextInput::SlotWidth() const
{
    return size_.x / static_cast<float>(SlotCount());
}

void EditorTextInput::ComputeVisibleChars()
{
    // The characters are drawn one cell of the font's advance wide, from the text inset on; what is shown
    // and the cursor after it stay inside the slot's background. Before any text was rendered the cell is
    // taken as half the point size.
    const int cell = advance_ > 0 ? advance_ : std::max(pointSize_ / 2, 1);
    const int room = static_cast<int>(SlotWidth()) - 2 * TextInset - CursorWidth();
    visibleChars_ = static_cast<unsigned>(std::max(room, 0) / cell);
}

bool EditorTextInput::RenderSlot(TextSlot& slot, const std::string& shown, const std::string& fitted, float width,
                                 float height)
{
    return RenderFittedText(renderer_, fitted, shown, EditorColours::White, width, height, slot.texture, pointSize_,
                            advance_, fontHeight_);
}

bool EditorTextInput::RenderShown(int index, bool fitToShown, float width, float height)
{
    TextSlot& slot = *slots_[static_cast<std::size_t>(index)];
    // The font found by the rendering decides how many characters fit, so a font with another cell width
    // than the last one renders again with the characters it has room for. The fonts that fit the shown text
    // or the whole text do not change with the number shown, so the second rendering keeps its font.
    for (int round = 0; round < 2; ++round) {
        const unsigned fitting = visibleChars_;
        const unsigned first = index == currentSlotIndex_ ? scroll_ : 0u;
        const std::string shown = Utf8::Characters(slot.text, first, visibleChars_);
        if (!RenderSlot(slot, shown, fitToShown ? shown : slot.text, width, height))
            return false;
        ComputeVisibleChars();
        if (visibleChars_ == fitting)
            break;
        KeepCursorInView();
    }
    return true;
}

bool EditorTextInput::RenderVisible()
{
    return RenderShown(currentSlotIndex_, true, 2.0f * size_.x, 2.0f * size_.y);
}

void EditorTextInput::InsertText(int slot, bool push, const std::string& text)
{
    SelectSlot(slot);
    if (IsRejected(text) || HasControlCharacter(text))
        return;
    ComputeVisibleChars();
    TextSlot& current = Current();
    std::string& value = current.text;
    const auto inserted = static_cast<unsigned>(Utf8::CharacterCount(text));
    if (!HasSelection()) {
        value.insert(Utf8::ByteOffset(value, cursor_), text);
        // The cursor follows the whole inserted text, so a text event of several characters keeps them in order.
        cursor_ = std::min(cursor_ + inserted, Length(current));
    } else {
        const auto [from, to] = Selection();
        if (from < Length(current)) {
            EraseCharacters(from, to);
            value.insert(Utf8::ByteOffset(value, from), text);
            cursor_ = from + inserted;
        }
    }
    ClearSelection();
    KeepCursorInView();
    current.edited = true;
    if (!RenderVisible())
        return;
    if (push)
        PropertiesUpdate();
}

void EditorTextInput::Paste(const std::string& text)
{
    for (const std::string& character : Utf8::Split(text))
        InsertText(-1, true, character);
}

void EditorTextInput::DeleteBackward()
{
    TextSlot& current = Current();
    std::string& value = current.text;
    if (value.empty())
        return;
    if (!HasSelection()) {
        if (cursor_ > 0 && cursor_ <= Length(current))
            EraseCharacters(cursor_ - 1, cursor_);
    } else {
        const auto [from, to] = Selection();
        if (from < to)
            EraseCharacters(from, to);
        cursor_ = from + 1;
    }
    ClearSelection();
    ComputeVisibleChars();
    if (cursor_ != 0)
        --cursor_;
    cursor_ = std::min(cursor_, Length(current));
    KeepCursorInView();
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
        if (cursor_ < Length(current))
            EraseCharacters(cursor_, cursor_ + 1);
    } else {
        const auto [from, to] = Selection();
        if (from < to)
            EraseCharacters(from, to);
        cursor_ = from;
    }
    cursor_ = std::min(cursor_, Length(current));
    ClearSelection();
    ComputeVisibleChars();
    KeepCursorInView();
    current.edited = true;
    if (!RenderVisible())
        return;
    PropertiesUpdate();
}

void EditorTextInput::NextSlot()
{
    const auto cursorBeforeLast = [](const TextSlot& slot) {
        const unsigned length = Length(slot);
        return length == 0 ? 0u : length - 1;
    };
    if (currentSlotIndex_ + 1 < SlotCount()) {
        SelectSlot(currentSlotIndex_ + 1);
        cursor_ = cursorBeforeLast(Current());
        KeepCursorInView();
    } else if (EditorTextInput* target = tabTarget_.Get()) {
        services_.focus.Set(target->Ref<EditorTextInput>());
    } else {
        SelectSlot(0);
        cursor_ = cursorBeforeLast(Current());
        KeepCursorInView();
    }
    PropertiesUpdate();
    EndName();
}

EditorTextInput::Range EditorTextInput::Selection() const
{
    const unsigned length = Length(Current());
    return Range{std::min(selectionStart_, selectionEnd_), std::min(std::max(selectionStart_, selectionEnd_), length)};
}

std::string EditorTextInput::GetSelectedText() const
{
    const std::string& value = Current().text;
    const auto [from, to] = Selection();
    return from < to ? Utf8::Characters(value, from, to - from) : std::string();
}

void EditorTextInput::MoveCursorLeft()
{
    if (cursor_ == 0)
        return;
    --cursor_;
    ScrollToCursor();
}

void EditorTextInput::MoveCursorRight()
{
    if (cursor_ >= Length(Current()))
        return;
    ++cursor_;
    ScrollToCursor();
}

void EditorTextInput::ScrollToCursor()
{
    const unsigned before = scroll_;
    ComputeVisibleChars();
    KeepCursorInView();
    if (scroll_ != before)
        RenderVisible();
}

void EditorTextInput::SelectAll()
{
    selectionStart_ = 0;
    selectionEnd_ = Length(Current());
    // The whole slot stays selected while the button is held: the second press of a double click may come
    // while the first one still counts as held (a quick click ends in the frame after it), and that press's
    // drag would pull the selection's end back to the mouse.
    dragging_ = false;
}

void EditorTextInput::ShowText(int slot, const std::string& text, bool filtered)
{
    const int index = slot < 0 || slot >= SlotCount() ? currentSlotIndex_ : slot;
    TextSlot& target = *slots_[static_cast<std::size_t>(index)];
    if (filtered) {
        target.text.clear();
        for (const std::string& character : Utf8::Split(text))
            if (!IsRejected(character))
                target.text += character;
    } else {
        target.text = text;
    }
    target.edited = false;
    cursor_ = 0;
    scroll_ = 0;
    ComputeVisibleChars();
    // Without the editor font the slot is shown without text until the next edit or layout.
    RenderShown(index, false, size_.x, size_.y);
}

void EditorTextInput::TidyNumber(SDL_Window* window)
{
    if (!services_.input.IsMouseInWindow(window))
        return;
    const TextSlot& current = Current();
    if (current.rejectLetters && current.rejectSymbols) {
        const std::string before = current.text;
        // A minus inside the text starts the number it tidies to ("-007" is -7); the sign of an exponent the
        // program showed ("1e-05") is part of its number.
        std::size_t minus = std::string::npos;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] == '-' && (i == 0 || (before[i - 1] != 'e' && before[i - 1] != 'E')))
                minus = i;
        std::string from = minus == std::string::npos ? before : before.substr(minus);
        if (from.empty() || from == "-")
            from = "0";
        // Zeros before the first other character go ("0012" is 12, "0.5" is .5); a leading minus stays.
        std::string tidy;
        bool leading = from != "0";
        for (char c : from) {
            if (leading && c == '0')
                continue;
            if (c != '-')
                leading = false;
            tidy += c;
        }
        // Tidying never changes the number: what was committed was the number the text began with, so a text
        // whose tidy form reads otherwise ("5-3", "12-") shows that number instead.
        const double number = ParseNumberText(before);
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
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    const std::vector<std::string>& images = ResourceImport::ImageExtensions;
    if (std::find(images.begin(), images.end(), extension) == images.end())
        return;
    const std::string name = FileNameOf(path);
    if (!Platform::IsSafeFileName(name))
        return;
    ResourceImport::CopyFileIfMissing("Resources/Textures/" + name, path);
    for (const std::string& character : Utf8::Split(name))
        InsertText(-1, true, character);
}

int EditorTextInput::SlotAt(SDL_Window* window) const
{
    const glm::vec3 mouse = services_.input.WindowMouse(window);
    const float width = SlotWidth();
    for (int i = 0; i < SlotCount(); ++i) {
        const float left = position_.x + static_cast<float>(i) * width;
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
    const glm::vec3 mouse = services_.input.WindowMouse(window);
    // The current slot is shown from its scroll position; the others from their first character.
    const unsigned first = slot == currentSlotIndex_ ? scroll_ : 0u;
    const unsigned total = Length(Slot(slot));
    const unsigned length = total > first ? total - first : 0u;
    const float left = position_.x + static_cast<float>(static_cast<int>(static_cast<float>(slot) * SlotWidth()));
    const auto cell = static_cast<float>(advance_);
    if (mouse.x > left + cell * static_cast<float>(length))
        return first + length;
    if (mouse.x < 0.0f || length == 0)
        return first;
    const bool inHeight = position_.y <= mouse.y && mouse.y <= position_.y + size_.y;
    for (unsigned k = 0; k < length && inHeight; ++k)
        if (left + static_cast<float>(k) * cell <= mouse.x && mouse.x <= left + static_cast<float>(k + 1) * cell)
            return first + k;
    return first;
}

void EditorTextInput::Update(SDL_Window* window, const double& dt)
{
    if (hidden_)
        return;
    const Press press = TrackPress(window);
    if (press.started) {
        if (const int slot = SlotAt(window); slot >= 0 && slot != currentSlotIndex_) {
            LeaveCurrentSlot();
            currentSlotIndex_ = slot;
        }
        selectionStart_ = selectionEnd_ = CharIndexAt(window);
        justPressed_ = true;
        dragging_ = true;
        services_.focus.Set(Ref<EditorTextInput>());
        cursor_ = CharIndexAt(window);
        cursorVisible_ = true;
    }
    // A double click selects the slot, also when its first click came in this frame too and only now gave
    // the box the focus.
    if (services_.focus.Get() == this && services_.input.DoubleClickedIn(window) && press.hover)
        SelectAll();

    if (activateFunction_ && services_.input.ReturnTriggered()) {
        services_.activation.SetText(GetText());
        services_.activation.SetName(name_);
        services_.activation.SetGroup(group_);
        services_.activation.Call(activateFunction_);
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
    if (services_.focus.Get() != this) {
        cursorVisible_ = false;
        return;
    }
    if (dragging_ && services_.input.LeftButtonDown())
        selectionEnd_ = CharIndexAt(window);
}

SDL_FRect EditorTextInput::BackgroundRect(int slot) const
{
    const float width = SlotWidth();
    return {width * static_cast<float>(slot) + position_.x - static_cast<float>(TextInset), position_.y, width,
            size_.y};
}

SDL_FRect EditorTextInput::TextRect(int slot) const
{
    const unsigned first = slot == currentSlotIndex_ ? scroll_ : 0u;
    const unsigned length = Length(Slot(slot));
    const unsigned shown = std::min(length > first ? length - first : 0u, visibleChars_);
    return {TextLeft(slot), TextTop(), static_cast<float>(advance_) * static_cast<float>(shown),
            static_cast<float>(fontHeight_)};
}

SDL_FRect EditorTextInput::CursorRect() const
{
    return {TextLeft(currentSlotIndex_) + static_cast<float>(advance_) * static_cast<float>(ShownCell(cursor_)),
            TextTop(), static_cast<float>(CursorWidth()), static_cast<float>(fontHeight_)};
}

float EditorTextInput::TextLeft(int slot) const
{
    return static_cast<float>(static_cast<int>(size_.x) / SlotCount() * slot) + position_.x +
           static_cast<float>(TextInset);
}

float EditorTextInput::TextTop() const
{
    return static_cast<float>(static_cast<int>(position_.y) + static_cast<int>(size_.y) / 8);
}

void EditorTextInput::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (hidden_)
        return;
    ComputeVisibleChars();
    const bool focused = services_.focus.Get() == this;
    const auto draw = [&](SDL_Texture* texture, const SDL_FRect& rect) {
        DrawTexture(renderer, texture, rect.x, rect.y, rect.w, rect.h);
    };
    for (int i = 0; i < SlotCount(); ++i) {
        draw(Slot(i).background, BackgroundRect(i));
        if (focused && HasSelection() && i == currentSlotIndex_) {
            // The selection's shown part, in cells from the first character shown.
            const unsigned from = ShownCell(std::min(selectionStart_, selectionEnd_));
            const unsigned to = ShownCell(std::max(selectionStart_, selectionEnd_));
            draw(selectionTexture_, {SlotWidth() * static_cast<float>(i) + position_.x +
                                         static_cast<float>(TextInset) +
                                         static_cast<float>(advance_) * static_cast<float>(from),
                                     position_.y, static_cast<float>(advance_) * static_cast<float>(to - from),
                                     static_cast<float>(fontHeight_)});
        }
        draw(Slot(i).texture, TextRect(i));
    }
    if (cursorVisible_)
        draw(cursorTexture_, CursorRect());
}

void EditorTextInput::Resize(SDL_Renderer*)
{
    ComputeVisibleChars();
    KeepCursorInView();
    for (int i = 0; i < SlotCount(); ++i)
        if (!RenderShown(i, false, 2.0f * size_.x, 2.0f * size_.y))
            return;
}

void EditorTextInput::OnEnter(SDL_Window*)
{
    EndName();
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
    entry["scroll"] = static_cast<int>(scroll_);
    entry["focused"] = services_.focus.Get() == this;
}

void EditorTextInput::Activate()
{
    if (!activateFunction_)
        return;
    services_.activation.SetText(GetText());
    CopyActivationFields();
    services_.activation.Call(activateFunction_);
}

void SetTabTargetsInList(WidgetList list)
{
    EditorTextInput* previous = nullptr;
    for (EditorUI* widget : list) {
        if (widget == nullptr)
            throw EditorException("Null Access", "SetTabTargetsInList", "UI was null");
        if (widget->Type() != EditorUI::TextInputKind)
            continue;
        auto* box = static_cast<EditorTextInput*>(widget);
        if (previous != nullptr)
            previous->tabTarget_ = box->Ref<EditorTextInput>();
        previous = box;
    }
    if (previous != nullptr)
        previous->tabTarget_ = {};
}

} // namespace KestrinEngine
