// EditorTextInput: the editor's text box, one to four side-by-side slots of single-line text (one slot for
// names and numbers, two to four for vectors), each with its character filter, a blinking cursor, a mouse
// selection, scrolling, the clipboard keys and file drops. It is the only widget that takes the keyboard.
// Every edit the user makes is committed at once (PropertiesUpdate): to the box's function, then to the
// member, script property or object name the box was built for.
#pragma once

#include "Core/VariableKind.h"
#include "EditorUI/MemberEditing/NumberText.h"
#include "EditorUI/Widgets/EditorUI.h"
#include "EditorUI/Widgets/EditorWindow.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace KestrinEngine {

// One slot of a text box.
struct TextSlot {
    std::string text;
    SDL_Texture* background = nullptr;
    SDL_Texture* texture = nullptr;
    bool rejectLetters = false;
    bool rejectSymbols = false;
    // The user changed the text since the program last put a value here and since the last commit; a commit
    // writes only such slots, so committing text the program showed leaves the value it came from exactly as
    // it was, and text already committed is not written again over a value changed since by other means.
    bool edited = false;
};

class EditorTextInput : public EditorUI {
public:
    EditorTextInput(SDL_Renderer* renderer, WidgetServices& services, int slotCount);
    ~EditorTextInput() override;

    // The filters of every slot: numeric boxes (true, true), free text (false, false), kit names (false, true).
    void SetRejects(bool rejectLetters, bool rejectSymbols);
    // Whether the current slot's filter refuses the text (its first byte decides).
    bool IsRejected(const std::string& text) const;

    // Shows a value in a slot (-1: the current one) without committing it. Numbers are written as an output
    // stream writes them; the number text is shown whole, so what the box shows reads back as that value.
    template <typename T>
    void SetValue(const T& value, int slot = -1);

    std::string GetText() const;
    std::string GetInputTextFromSlot(int slot) const;
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    int CurrentSlot() const { return currentSlotIndex_; }
    const TextSlot& Slot(int slot) const { return *slots_[static_cast<std::size_t>(slot)]; }

    // The edits, each committed when the user makes it.
    // Inserts at the cursor of the slot (-1: the current one), replacing the selection; refused text changes
    // nothing. With push set the edit is committed.
    void InsertText(int slot, bool push, const std::string& text);
    void DeleteBackward();
    void DeleteForward();
    // Tab: the next slot, from the last the Tab target (or the first slot); commits the box being left.
    void NextSlot();
    // One insertion per character.
    void Paste(const std::string& text);
    std::string GetSelectedText() const;
    // The cursor keys.
    void MoveCursorLeft();
    void MoveCursorRight();
    // Ctrl+A and a double click: the whole current slot.
    void SelectAll();

    // Turns a numeric box's current text into a tidy number ("" -> 0, "5-3" -> -3, "-" -> 0, "0012" -> 12)
    // when the mouse is in the window; shows it without committing.
    void TidyNumber(SDL_Window* window);
    // A dropped image file over the box is copied into the textures folder (unless there) and its file name
    // typed into the box.
    void DropFile(SDL_Window* window, const std::string& path);

    void Draw(SDL_Window* window, SDL_Renderer* renderer) override;
    void Update(SDL_Window* window, const double& dt) override;
    void Resize(SDL_Renderer* renderer) override;
    // Return: activates the attached widget.
    void OnEnter(SDL_Window* window) override;
    const char* TypeName() const override { return "EditorTextInput"; }
    void Describe(Platform::JsonValue& entry) const override;
    // Copies the current slot's text, name, group, id and tag into the driver's activation fields and calls
    // the function.
    void Activate() override;

    // The commit of one edit: the box's function, then (with an object selected) the member its row holds,
    // then the selected object's scripts named like the box's group.
    void PropertiesUpdate();

    // Where Draw puts a slot's background, the characters it shows and the cursor, in window pixels.
    SDL_FRect BackgroundRect(int slot) const;
    SDL_FRect TextRect(int slot) const;
    SDL_FRect CursorRect() const;

    // The slot and character under the window's mouse position; -1 (slot) or 0 (character) for none.
    int SlotAt(SDL_Window* window) const;
    unsigned CharIndexAt(SDL_Window* window) const;

    ActivateFunction activateFunction_ = nullptr;
    // For a one-slot number box that stands for a value its function stores (the bar's snap steps): the
    // number the value holds now, or none. After each commit and tidy the box shows that number when its
    // text stands for another, as a number row shows its member.
    std::function<std::optional<double>()> heldNumber_;
    WidgetRef<EditorTextInput> tabTarget_;
    WidgetRef<EditorUI> attachedWidget_;
    int currentSlotIndex_ = 0;
    int pointSize_ = 24;
    int advance_ = 0;
    int fontHeight_ = 0;
    unsigned visibleChars_ = 0;
    bool justPressed_ = false;
    bool dragging_ = false;
    unsigned selectionStart_ = 0;
    unsigned selectionEnd_ = 0;
    SDL_Texture* selectionTexture_ = nullptr;
    float blinkTimer_ = 0.0f;
    float blinkPeriod_ = 0.75f;
    SDL_Texture* cursorTexture_ = nullptr;
    bool cursorVisible_ = true;
    unsigned cursor_ = 0;
    unsigned scroll_ = 0;

private:
    TextSlot& Current() { return *slots_[static_cast<std::size_t>(currentSlotIndex_)]; }
    const TextSlot& Current() const { return *slots_[static_cast<std::size_t>(currentSlotIndex_)]; }
    void SelectSlot(int slot);
    // Before another slot becomes the current one: the current slot's scroll goes back to its start.
    void LeaveCurrentSlot();
    // Characters, not bytes: the cursor, the selection and the scroll count whole UTF-8 characters.
    static unsigned Length(const TextSlot& slot);
    // Removes the current slot's characters from `from` up to, not including, `to`.
    void EraseCharacters(unsigned from, unsigned to);
    // Moves the scroll so that the cursor is among the shown characters (typing at the end of a long text
    // shows its end).
    void KeepCursorInView();
    // The cursor keys' scroll: keeps the cursor in view and shows the slot again when the view moved.
    void ScrollToCursor();
    // The cell, counted from the slot's first shown character, at which character `index` is drawn.
    unsigned ShownCell(unsigned index) const { return index > scroll_ ? std::min(index - scroll_, visibleChars_) : 0u; }
    bool HasSelection() const { return selectionStart_ != selectionEnd_; }
    // The selected characters of the current slot: from the smaller index up to the larger, which stops at
    // the slot's end.
    struct Range {
        unsigned from;
        unsigned to;
    };
    Range Selection() const;
    void ClearSelection() { selectionStart_ = selectionEnd_ = 0; }
    void ComputeVisibleChars();
    float SlotWidth() const;
    // The text is drawn this far right of its slot's left edge, and the background starts as far left of it.
    static constexpr int TextInset = 10;
    int CursorWidth() const { return advance_ / 8; }
    float TextLeft(int slot) const;
    float TextTop() const;
    // The program's own text for a slot (-1: the current one); `filtered` drops what the slot's filter refuses.
    void ShowText(int slot, const std::string& text, bool filtered);
    // Renders the slot's shown text with the font fitted to `fitted` in a box of the given size; false when
    // the editor font could not be had.
    bool RenderSlot(TextSlot& slot, const std::string& shown, const std::string& fitted, float width, float height);
    // Renders the characters a slot shows, from its scroll position, with the font fitted to them or to the
    // whole text in a box of the given size; false when the editor font could not be had.
    bool RenderShown(int index, bool fitToShown, float width, float height);
    // Renders the current slot's visible part (the edits' rendering); false when the font failed.
    bool RenderVisible();
    // The text-box part of the commit: the member setters and the rename.
    void CommitToMembers();
    // The user ended the name in an object's name box (Return, Tab): a name still waiting is taken.
    void EndName();
    // For a number row of the selected object (a component member of a number or vector kind):
    // visit(slot, value) for each of its slots, with the value its member holds as the row shows it (a
    // Transform's rotation in degrees); for a box with a held number, visit(0, that number). Nothing for any
    // other box.
    template <typename Visit>
    void VisitNumberMember(Visit&& visit) const;
    bool IsNumberRow() const;
    // Each slot of a number row whose text does not stand for what its member holds is shown the held value;
    // with `onlyCommitted`, only the slots just committed that hold a numeral.
    void ShowHeldNumbers(bool onlyCommitted);
    // The script part of the commit.
    void CommitToScripts();

    std::vector<std::unique_ptr<TextSlot>> slots_;
};

template <typename T>
void EditorTextInput::SetValue(const T& value, int slot)
{
    if constexpr (std::is_arithmetic_v<T>)
        ShowText(slot, FormatNumberText(value), false);
    else
        ShowText(slot, std::string(value), true);
}

// Chains the list's text boxes for Tab in list order: each box's Tab target is the next box; the last has
// none. Throws EditorException for a null entry.
void SetTabTargetsInList(WidgetList list);

} // namespace KestrinEngine
