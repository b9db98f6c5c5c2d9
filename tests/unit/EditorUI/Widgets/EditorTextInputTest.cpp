// Text boxes in the editor's properties window, driven by pushed events: filters, typing and the commit of
// every edit, selection, clipboard, Tab, Return, select-all, the tidying of numbers and file drops.
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/EditorQuickWindow.h"
#include "EditorUI/Properties/PropertiesTabCalls.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorException.h"
#include "support/EditorWidgetSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// What every commit handed to a box's function, in order.
std::vector<std::string> committed;
// Writes each commit as "name:text", so one comparison checks which box committed, what it
// committed and in which order.
void RecordCommit(EditorContext& context)
{
    committed.push_back(context.activation.GetName() + ":" + context.activation.GetText());
}

// The fixture's boxes have RecordCommit as their function, so the tests can tell an edit that is
// committed from a change that is merely shown.
class EditorTextInputTest : public KestrinTest::EditorWidgetSession {
protected:
    void SetUp() override
    {
        // The record outlives the tests, so it is emptied before the session is set up again.
        committed.clear();
        EditorWidgetSession::SetUp();
    }

    // A box at (100, 50), 300 x 25 with its slots side by side, recording its commits.
    EditorTextInput* MakeBox(int slots = 1, const std::string& name = "box", int y = 50)
    {
        auto box = std::make_unique<EditorTextInput>(Renderer(), editor_->Context(), slots);
        box->SetName(name);
        // The function is set before the box is shown, so no commit made by a shown box is missed.
        box->activateFunction_ = &RecordCommit;
        return Show(std::move(box), 100, y, 300, 25);
    }
    // Clicks the box's slot (near its left edge) to give it the focus.
    void Focus(const EditorTextInput& box, int slot = 0)
    {
        // The slots share the width equally. In a box at x 100 with three slots each is 300 / 3 =
        // 100 wide, and slot 2 is clicked at 100 + 200 + 2 = 302.
        const float slotWidth = box.Size().x / static_cast<float>(box.SlotCount());
        ClickAt(static_cast<int>(box.Position().x + slotWidth * static_cast<float>(slot)) + 2,
                static_cast<int>(box.Position().y) + 5);
    }
};

} // namespace

TEST_F(EditorTextInputTest, FiltersByTheFirstByteOfWhatIsTyped)
{
    EditorTextInput* box = MakeBox();
    Frame();
    struct Case {
        const char* filter;
        bool rejectLetters;
        bool rejectSymbols;
        std::string accepted;
        std::string refused;
    };
    // \xC3 is the first byte of a two-byte UTF-8 letter and stands for all that is not ASCII. The
    // numeric filter leaves digits, the minus and the point; the kit name filter also lets letters
    // and the space through.
    const Case cases[] = {
        {"numeric", true, true, "-12.5", "a+, /\xC3"},
        {"free", false, false, "a+, /-1.\xC3", ""},
        {"kit name", false, true, "aZ09-. ", "/+,\xC3"},
    };
    for (const Case& c : cases) {
        box->SetRejects(c.rejectLetters, c.rejectSymbols);
        for (char accepted : c.accepted)
            EXPECT_FALSE(box->IsRejected(std::string(1, accepted))) << c.filter << " '" << accepted << "'";
        for (char refused : c.refused)
            EXPECT_TRUE(box->IsRejected(std::string(1, refused))) << c.filter << " '" << refused << "'";
        // An empty text has no first byte to judge and is let through.
        EXPECT_FALSE(box->IsRejected("")) << c.filter;
    }

    box->SetRejects(true, true);
    Focus(*box);
    // The click tidied the empty numeric box into 0; typing replaces it.
    EXPECT_EQ(box->GetText(), "0");
    // Selecting all makes the typed text replace the 0. Without it the 0 would stay in the result.
    Key(SDLK_a, KMOD_LCTRL);
    Type("-1a2.5+ ,");
    EXPECT_EQ(box->GetText(), "-12.5");
    // Of the nine characters typed, the five of "-12.5" are accepted.
    EXPECT_EQ(committed.size(), 5u) << "a refused character commits nothing";
}

TEST_F(EditorTextInputTest, EveryAcceptedCharacterIsCommittedAsTyped)
{
    EditorTextInput* box = MakeBox(1, "speed");
    box->SetRejects(true, true);
    Frame();
    Focus(*box);
    // Typed text goes to the focused box, so the rest of the test has no meaning if the click did
    // not give it the focus.
    ASSERT_EQ(editor_->Context().focus.Get(), box);
    Key(SDLK_a, KMOD_LCTRL);
    Type("12.5");
    // Each commit carries the whole text so far, not the character added, and "12." is committed
    // even though a digit is still to come.
    EXPECT_EQ(committed, (std::vector<std::string>{"speed:1", "speed:12", "speed:12.", "speed:12.5"}));
    EXPECT_EQ(box->cursor_, 4u);
}

TEST_F(EditorTextInputTest, EditsWithAndWithoutASelection)
{
    EditorTextInput* box = MakeBox();
    Frame();
    Focus(*box);
    // A selection runs from from up to but not including to, and equal ends mean that there is
    // none.
    struct Case {
        const char* edit;
        unsigned cursor;
        unsigned from;
        unsigned to;
        const char* text;
        unsigned cursorAfter;
    };
    // With 1 to 3 selected, "el" is replaced by X and the cursor goes to 2, counted from the
    // selection and not from where it stood. The ends may be given in reverse, as in 3 to 1.
    // Backspace at the start of "hello" removes nothing but still commits.
    const Case cases[] = {
        {"X", 0, 1, 3, "hXlo", 2},      {"backspace", 0, 1, 3, "hlo", 1},   {"delete", 0, 3, 1, "hlo", 1},
        {"delete", 2, 0, 5, "", 0},     {"backspace", 0, 0, 0, "hello", 0}, {"backspace", 3, 0, 0, "helo", 2},
        {"delete", 0, 0, 0, "ello", 0}, {"XY", 5, 0, 0, "helloXY", 7},
    };
    for (const Case& c : cases) {
        // The text is set first because SetValue puts the cursor back to 0; the cursor and the
        // selection of the case come after it.
        box->SetValue<std::string>("hello");
        box->cursor_ = c.cursor;
        box->selectionStart_ = c.from;
        box->selectionEnd_ = c.to;
        // Cleared last, so that the count below covers the one edit.
        committed.clear();
        // Text goes to InsertText in a single call, with -1 for the current slot. Typing "XY"
        // would commit once for each letter and break the count of one.
        const std::string edit = c.edit;
        if (edit == "backspace")
            Key(SDLK_BACKSPACE);
        else if (edit == "delete")
            Key(SDLK_DELETE);
        else
            box->InsertText(-1, true, edit);
        EXPECT_EQ(box->GetText(), c.text) << edit << " at " << c.cursor << " over " << c.from << ".." << c.to;
        EXPECT_EQ(box->cursor_, c.cursorAfter) << edit << " at " << c.cursor;
        EXPECT_EQ(box->GetSelectedText(), "") << "an edit clears the selection";
        EXPECT_EQ(committed.size(), 1u) << edit << ": every edit of a non-empty slot commits once";
    }

    // The text is emptied by the program, which commits nothing itself, so both keys act on an
    // empty slot.
    box->SetValue<std::string>("");
    committed.clear();
    Key(SDLK_BACKSPACE);
    Key(SDLK_DELETE);
    EXPECT_TRUE(committed.empty()) << "an empty slot has nothing to delete and commits nothing";
}

TEST_F(EditorTextInputTest, TheMouseSelectsWhatItIsDraggedOver)
{
    EditorTextInput* box = MakeBox();
    box->SetValue<std::string>("abcdef");
    Frame();
    // Gives the middle of a character's cell, one advance_ wide, so that rounding at the edge
    // between two characters cannot change which one is hit.
    const auto cellX = [&](int cell) {
        return static_cast<int>(box->Position().x) + box->advance_ * cell + box->advance_ / 2;
    };
    const int y = static_cast<int>(box->Position().y) + 5;
    MoveTo(cellX(1), y);
    Press();
    // Pressing on the cell of "b" puts the cursor before it, and this is also where the selection
    // starts.
    EXPECT_EQ(box->cursor_, 1u);
    MoveTo(cellX(4), y);
    // Dragging from cell 1 to cell 4 selects up to but not including cell 4, so "e" stays out.
    EXPECT_EQ(box->GetSelectedText(), "bcd");
    Release();
    MoveTo(cellX(5), y);
    EXPECT_EQ(box->GetSelectedText(), "bcd") << "the selection stops with the press";
    // The selection made by the mouse is replaced like any other: "bcd" goes, "Z" takes its place.
    Type("Z");
    EXPECT_EQ(box->GetText(), "aZef");
}

TEST_F(EditorTextInputTest, TheClipboardKeys)
{
    EditorTextInput* box = MakeBox();
    box->SetRejects(true, true);
    Frame();
    Focus(*box);
    // The click that gave the focus also put a 0 into the empty number box; selecting it lets the
    // paste replace it.
    Key(SDLK_a, KMOD_LCTRL);
    // The letter in the middle shows that a paste goes through the same filter as typing and that
    // a refused character does not end it.
    ASSERT_EQ(SDL_SetClipboardText("12a3"), 0) << SDL_GetError();
    Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(box->GetText(), "123");
    EXPECT_EQ(committed, (std::vector<std::string>{"box:1", "box:12", "box:123"})) << "one commit per accepted byte";

    committed.clear();
    // The selection 0 to 2 covers "12" and is still there after the copy, so the cut below takes
    // the same two characters.
    box->cursor_ = 0;
    box->selectionStart_ = 0;
    box->selectionEnd_ = 2;
    Key(SDLK_c, KMOD_LCTRL);
    EXPECT_TRUE(committed.empty()) << "copying changes nothing";
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "12");
    // SDL returns a copy that the caller has to free with SDL_free.
    SDL_free(copied);
    // The right Control key counts as much as the left. A cut changes the text, so unlike a copy
    // it commits.
    Key(SDLK_x, KMOD_RCTRL);
    EXPECT_EQ(box->GetText(), "3");
    EXPECT_EQ(committed, (std::vector<std::string>{"box:3"}));

    Key(SDLK_a, KMOD_LCTRL);
    EXPECT_EQ(box->GetSelectedText(), "3");
    Type("9");
    EXPECT_EQ(box->GetText(), "9");
}

// However quick the clicks, the double click's second press selects the whole slot, and the mouse, held or
// moved while that press lasts, does not pull the selection back to where it is.
TEST_F(EditorTextInputTest, ADoubleClickSelectsTheWholeSlot)
{
    EditorTextInput* box = MakeBox();
    box->SetRejects(true, true);
    // A number box is used because a click tidies it: the text has to come through that unchanged
    // for the selection to cover it.
    box->SetValue<std::string>("14.3496");
    Frame();
    const int y = static_cast<int>(box->Position().y) + 5;
    const auto cellX = [&](int cell) {
        return static_cast<int>(box->Position().x) + box->advance_ * cell + box->advance_ / 2;
    };
    struct Case {
        const char* clicks;
        std::function<void()> doubleClick;
    };
    // In the three cases the same clicks reach the box spread over frames or packed into one. A
    // box that merely compared the button's state from frame to frame would miss presses in the
    // packed ones. The last press is not released in any of them.
    const Case cases[] = {
        {"each press and release in a frame of its own",
         [this] {
             Press();
             Release();
             // The argument is the click count that goes with the press, 2 for the second press of
             // a double click.
             Press(2);
         }},
        {"the first click within one frame",
         [this] {
             QuickClick();
             Press(2);
         }},
        {"the first click and the second press within one frame",
         [this] {
             // The three events are only queued here, and the one frame below handles them
             // together.
             PushButton(SDL_MOUSEBUTTONDOWN, 1);
             PushButton(SDL_MOUSEBUTTONUP, 1);
             PushButton(SDL_MOUSEBUTTONDOWN, 2);
             Frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        MoveTo(500, 300);
        // Clicking away first takes the focus from the box, so that the selection found below is
        // made by the double click of this case.
        ClickAt(500, 300);
        MoveTo(cellX(3), y);
        c.doubleClick();
        EXPECT_EQ(box->GetSelectedText(), "14.3496");
        // The button is still down from the second press, so an ordinary drag would now pull the
        // selection's end to cell 5.
        MoveTo(cellX(5), y);
        EXPECT_EQ(box->GetSelectedText(), "14.3496") << "the second press does not drag";
        Release();
        EXPECT_EQ(box->GetSelectedText(), "14.3496");
        // Copying shows that the selection serves for the clipboard too and is not just drawn.
        Key(SDLK_c, KMOD_LCTRL);
        char* copied = SDL_GetClipboardText();
        EXPECT_STREQ(copied, "14.3496");
        SDL_free(copied);
    }
}

TEST_F(EditorTextInputTest, TabWalksTheSlotsThenTheTabTarget)
{
    EditorTextInput* first = MakeBox(2, "first", 50);
    EditorTextInput* second = MakeBox(1, "second", 100);
    // The target is held through a reference made by the box itself, not as a bare pointer.
    first->tabTarget_ = second->Ref<EditorTextInput>();
    first->SetValue<std::string>("ab", 0);
    first->SetValue<std::string>("cd", 1);
    Frame();
    Focus(*first);
    // Drops whatever the set-up and the click recorded, so the commits below are those of the Tab
    // keys.
    committed.clear();

    // Tab first goes through the box's own slots. It leaves for the target only from the last one.
    Key(SDLK_TAB);
    EXPECT_EQ(first->CurrentSlot(), 1);
    // The slot holds "cd", two characters, so the cursor stands at 2 - 1 = 1.
    EXPECT_EQ(first->cursor_, 1u) << "before the slot's last character";
    Key(SDLK_TAB);
    EXPECT_EQ(editor_->Context().focus.Get(), second);
    EXPECT_EQ(first->CurrentSlot(), 1) << "the box left keeps its slot";
    // Whether the cursor is shown is brought up to date by a frame, so one more is run before
    // looking.
    Frame();
    EXPECT_FALSE(first->cursorVisible_) << "only the focused box shows its cursor";
    Key(SDLK_TAB);
    EXPECT_EQ(editor_->Context().focus.Get(), second) << "without a target Tab wraps to the first slot";
    // The first commit carries "cd" and not "ab", so it takes the text of the slot that was
    // entered. The second is made while leaving the box with the same slot, and the third by the
    // empty second box as it wraps.
    EXPECT_EQ(committed, (std::vector<std::string>{"first:cd", "first:cd", "second:"})) << "the box left is committed";

    Key(SDLK_TAB, KMOD_LCTRL);
    EXPECT_EQ(committed.size(), 3u) << "Ctrl+Tab is not a Tab";
    // With Alt added, Control no longer makes the key a command, so it is handled as a plain Tab
    // and commits once more.
    Key(SDLK_TAB, KMOD_LCTRL | KMOD_LALT);
    EXPECT_EQ(committed.size(), 4u) << "Ctrl+Alt+Tab is";
}

TEST_F(EditorTextInputTest, CursorKeysMoveWithinTheSlot)
{
    EditorTextInput* box = MakeBox();
    box->SetValue<std::string>("abc");
    Frame();
    Focus(*box);
    // The cursor is set by hand so that the start does not depend on which cell the click met.
    box->cursor_ = 0;
    // The cursor is unsigned, so a step left of 0 would wrap to a huge number if it were not
    // stopped.
    Key(SDLK_LEFT);
    EXPECT_EQ(box->cursor_, 0u);
    // Five steps are more than the three characters, so the last two must have no effect. Position
    // 3 is after the last character.
    for (int i = 0; i < 5; ++i)
        Key(SDLK_RIGHT);
    EXPECT_EQ(box->cursor_, 3u);
    Key(SDLK_LEFT);
    EXPECT_EQ(box->cursor_, 2u);
    EXPECT_TRUE(committed.empty()) << "moving the cursor changes no text";
}

TEST_F(EditorTextInputTest, ReturnActivatesEveryBoxWithAFunctionAndTheFocusedBoxsButton)
{
    EditorTextInput* first = MakeBox(1, "first", 50);
    EditorTextInput* second = MakeBox(1, "second", 100);
    // Static, so that the button's lambda can count without a capture; set to 0 again for repeated
    // runs.
    static int pressed = 0;
    pressed = 0;
    auto button = editor_->Context().widgets.CreateButton(
        Renderer(), 100, 150, 100, 25, [](EditorContext&) { ++pressed; }, false, false, "Go");
    EditorButton* go = Show(std::move(button), 100, 150, 100, 25);
    // Ties the button to the first box, which is the one that gets the focus.
    first->attachedWidget_ = go->Ref<EditorUI>();
    first->SetValue<std::string>("one");
    second->SetValue<std::string>("two");
    Frame();
    Focus(*first);
    committed.clear();
    // The focus is on the first box, yet the second commits too, because Return activates each box
    // that has a function. The button is pressed once, for the focused box alone.
    Key(SDLK_RETURN);
    EXPECT_EQ(committed, (std::vector<std::string>{"first:one", "second:two"}));
    EXPECT_EQ(pressed, 1);
}

TEST_F(EditorTextInputTest, ShownValuesAreTheStreamsTextAndCommitNothing)
{
    EditorTextInput* box = MakeBox();
    box->SetRejects(true, true);
    Frame();
    struct Case {
        float value;
        const char* shown;
    };
    // The text is what a stream writes by default: up to six significant digits, with an exponent
    // for very large or very small numbers. So 1234567 with its seven digits becomes 1.23457e+06.
    const Case cases[] = {{3.14159274f, "3.14159"},
                          {100000000.0f, "1e+08"},
                          {1234567.0f, "1.23457e+06"},
                          {0.00001f, "1e-05"},
                          {-2.5f, "-2.5"}};
    for (const Case& c : cases) {
        box->SetValue(c.value);
        EXPECT_EQ(box->GetText(), c.shown);
        // A value set by the program puts the cursor at the start, unlike typing, which leaves it
        // after the last character.
        EXPECT_EQ(box->cursor_, 0u);
    }
    box->SetValue(-12);
    EXPECT_EQ(box->GetText(), "-12");
    // The letters and the slash are dropped one by one, and the rest still makes up the text.
    box->SetValue<std::string>("x-1.5y/");
    EXPECT_EQ(box->GetText(), "-1.5") << "text is filtered like typing";
    EXPECT_TRUE(committed.empty());
}

TEST_F(EditorTextInputTest, AClickTidiesTheNumberInANumericBox)
{
    EditorTextInput* box = MakeBox();
    box->SetRejects(true, true);
    EditorTextInput* free = MakeBox(1, "free", 100);
    Frame();
    // TidyNumber acts only while the pointer is in the window, so the pointer is put inside it,
    // away from both boxes.
    MoveTo(500, 300);
    struct Case {
        const char* typed;
        const char* tidy;
    };
    // A tidy never changes the number the text stands for (what its commits stored): "5-3" was committed
    // as 5 and "12-" as 12, so they show those numbers.
    const Case cases[] = {{"", "0"},   {"5-3", "5"}, {"-", "0"}, {"0012", "12"}, {"-007", "-7"}, {"0.5", ".5"},
                          {"000", ""}, {"12", "12"}, {"0", "0"}, {"1-2-3", "1"}, {"12-", "12"},  {"-5-", "-5"}};
    for (const Case& c : cases) {
        // A minus after the first character ends the number: "1-2-3" becomes "1" and "-5-" becomes
        // "-5". Leading zeros go and the sign stays, so "-007" becomes "-7", while a single "0" is
        // kept.
        box->SetValue<std::string>(c.typed);
        box->TidyNumber(Window());
        EXPECT_EQ(box->GetText(), c.tidy) << '"' << c.typed << '"';
    }
    // This minus is also not at the front, but it follows an exponent. Cutting there would leave
    // "1e".
    box->SetValue(0.00001f);
    box->TidyNumber(Window());
    EXPECT_EQ(box->GetText(), "1e-05") << "the sign of an exponent the program showed stays";
    // Leading zeros can mean something in a text that is not a number, such as a name.
    free->SetValue<std::string>("0012");
    free->TidyNumber(Window());
    EXPECT_EQ(free->GetText(), "0012") << "a free-text box is left alone";
    EXPECT_TRUE(committed.empty()) << "tidying only changes what is shown";

    // A click anywhere in the window tidies every box of the object editor.
    box->SetValue<std::string>("0012");
    // (600, 500) is on neither box, and the number box is tidied all the same.
    ClickAt(600, 500);
    EXPECT_EQ(box->GetText(), "12");

    // Outside the window the click is another window's.
    MoveOutside();
    box->SetValue<std::string>("5-3");
    // The call is made by hand with the pointer outside, and the text keeps its second minus.
    box->TidyNumber(Window());
    EXPECT_EQ(box->GetText(), "5-3");
}

TEST_F(EditorTextInputTest, ADroppedImageIsCopiedAndItsNameTyped)
{
    EditorTextInput* box = MakeBox();
    Frame();
    // The pictures start outside the textures folder, so finding one there later shows that the
    // drop copied it.
    const std::filesystem::path elsewhere = folder_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // The capital extension shows that an image is recognised whatever the case of its ending, and
    // that the name is kept as it is.
    std::ofstream(elsewhere / "tree.PNG") << "picture";
    std::ofstream(elsewhere / "song.ogg") << "sound";
    std::filesystem::create_directories("Resources/Textures");
    // A texture of the same name with other content lets the test see whether a drop replaces it.
    std::ofstream("Resources/Textures/kept.png") << "original";
    std::ofstream(elsewhere / "kept.png") << "replacement";

    MoveTo(600, 400);
    Drop((elsewhere / "tree.PNG").string());
    // A drop is taken by the box under the pointer; (600, 400) is on none, while (110, 55) below
    // is inside this one.
    EXPECT_EQ(box->GetText(), "") << "a drop away from the box";
    MoveTo(110, 55);
    Drop((elsewhere / "song.ogg").string());
    // A sound is refused by a box that takes pictures, and nothing of its name is typed.
    EXPECT_EQ(box->GetText(), "");
    Drop((elsewhere / "tree.PNG").string());
    EXPECT_EQ(box->GetText(), "tree.PNG");
    // "tree.PNG" has eight characters, and the name goes in as if typed. The two refused drops
    // before it added no commit.
    EXPECT_EQ(committed.size(), 8u) << "one commit per character";
    EXPECT_TRUE(std::filesystem::exists("Resources/Textures/tree.PNG"));

    // Emptied first because a dropped name is inserted into the text that is there.
    box->SetValue<std::string>("");
    Drop((elsewhere / "kept.png").string());
    EXPECT_EQ(box->GetText(), "kept.png");
    std::ifstream kept("Resources/Textures/kept.png");
    std::string content;
    // Reads a single word, which is enough since each of the two files holds just one.
    kept >> content;
    EXPECT_EQ(content, "original") << "a file of that name is never overwritten";
}

// A picture dropped on a number box would type the digits of its name as a number (45 from tile45.png): a
// number box, and a vector row of the object editor, take no drop, and nothing is copied for them.
TEST_F(EditorTextInputTest, ANumberBoxTakesNoDroppedPicture)
{
    EditorTextInput* number = MakeBox(1, "number", 50);
    number->SetRejects(true, true);
    number->SetValue(7.0f);
    GameObject* object = SelectNewObject();
    auto row = std::make_unique<EditorTextInput>(Renderer(), editor_->Context(), 3);
    // Ties the three slots to the object's translation_. This row has no number filter set, so it
    // refuses the drop because it is a vector row.
    row->EditComponentMember("Transform", "translation_");
    for (int slot = 0; slot < 3; ++slot)
        row->SetValue(0.0f, slot);
    EditorTextInput* translation = Show(std::move(row), 100, 100, 300, 25);
    Frame();
    const std::filesystem::path picture = folder_ / "elsewhere/tile45.png";
    std::filesystem::create_directories(picture.parent_path());
    std::ofstream(picture) << "picture";

    for (const EditorTextInput* box : {number, translation}) {
        SCOPED_TRACE(box->GetName());
        MoveTo(static_cast<int>(box->Position().x) + 10, static_cast<int>(box->Position().y) + 5);
        Drop(picture.string());
        // The text alone would not show everything: the file could have been copied before the
        // name was refused.
        EXPECT_FALSE(std::filesystem::exists("Resources/Textures/tile45.png"));
    }
    EXPECT_EQ(number->GetText(), "7");
    EXPECT_EQ(translation->GetInputTextFromSlot(0), "0");
    // The row has no recording function, so a wrong write would not appear among the commits; it
    // is looked for in the component itself.
    EXPECT_EQ(object->GetComponent<Transform>()->translation_, glm::vec3(0, 0, 0));
    EXPECT_TRUE(committed.empty());
}

TEST_F(EditorTextInputTest, AFocusedBoxThatIsDeletedLeavesNoFocus)
{
    EditorTextInput* box = MakeBox();
    Frame();
    Focus(*box);
    ASSERT_EQ(editor_->Context().focus.Get(), box);
    // The box is taken away while it has the focus, and the pointer to it must not be used from
    // here on.
    HideAll();
    Frame();
    Frame();
    EXPECT_EQ(editor_->Context().focus.Get(), nullptr);
    // There is nothing to compare for these two. Typing and deleting with no focus must simply not
    // reach for the deleted box.
    Type("x");
    Key(SDLK_BACKSPACE);
}

TEST_F(EditorTextInputTest, ASlotOutsideTheBoxIsRefused)
{
    EditorTextInput* box = MakeBox(2);
    box->SetValue<std::string>("left", 0);
    box->SetValue<std::string>("right", 1);
    EXPECT_EQ(box->GetInputTextFromSlot(1), "right");
    // The exception is caught by hand because its parts are checked, which a plain check for a
    // throw would not allow.
    try {
        // With slots 0 and 1, slot 2 is the first one outside the box.
        box->GetInputTextFromSlot(2);
        ADD_FAILURE() << "slot 2 of two";
    } catch (const EditorException& error) {
        EXPECT_EQ(error.Kind(), "Out of range");
        EXPECT_EQ(error.Function(), "EditorTextInput GetInputTextFromSlot");
        // The detail gives both the slot asked for and the number of slots, so a log line explains
        // itself.
        EXPECT_EQ(error.Detail(), "slot was 2 vs box size 2");
    }
}

// Typing, moving over, selecting and deleting work on whole UTF-8 characters, so no edit leaves a part of a
// character behind in the text that is committed and saved.
// About 60 whole editor frames (one per typed byte, two per key), each drawing every editor window through the
// software renderer.
TEST_F(EditorTextInputTest, EditsWholeUtf8Characters)
{
    EditorTextInput* box = MakeBox(1, "name");
    Frame();
    // The whole run keeps this one focus, as the cases change the text and not the box.
    Focus(*box);
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        const char* text;
        unsigned cursor;
    };
    // Steps: text to type, or "<bs>", "<del>", "<left>", "<right>", "<all>", "<paste>" (the clipboard: "né").
    const Case cases[] = {
        {"Backspace after an accented letter", {"Caf", "\xC3\xA9", "<bs>"}, "Caf", 3},
        {"typing before it", {"Caf", "\xC3\xA9", "<left>", "x"}, "Cafx\xC3\xA9", 4},
        {"Delete on it", {"Caf", "\xC3\xA9", "!", "<left>", "<left>", "<del>"}, "Caf!", 3},
        {"a three-byte character", {"a", "\xE2\x82\xAC", "b", "<left>", "<bs>"}, "ab", 1},
        {"the right arrow over it", {"\xC3\xA9", "z", "<left>", "<left>", "<right>", "y"}, "\xC3\xA9yz", 2},
        {"replacing a selection", {"\xC3\xA9\xC3\xA9", "<all>", "o"}, "o", 1},
        {"pasting", {"<paste>", "s"}, "n\xC3\xA9s", 3},
    };
    // The expected cursor counts characters, not bytes. After "Caf" and an accented letter it is
    // at 4 although there are five bytes; one step left gives 3, and the x typed there leaves it
    // at 4. In the three-byte case Backspace removes all three bytes and leaves "ab" with the
    // cursor at 1.
    for (const Case& c : cases) {
        // Emptying the box also puts the cursor at 0, so each case starts alike.
        box->SetValue<std::string>("");
        // Set again for each case, so that the paste does not depend on what an earlier test left
        // on the clipboard.
        ASSERT_EQ(SDL_SetClipboardText("n\xC3\xA9"), 0) << SDL_GetError();
        for (const std::string& step : c.steps) {
            // A step that is none of the markers is typed as it stands.
            if (step == "<bs>")
                Key(SDLK_BACKSPACE);
            else if (step == "<del>")
                Key(SDLK_DELETE);
            else if (step == "<left>")
                Key(SDLK_LEFT);
            else if (step == "<right>")
                Key(SDLK_RIGHT);
            else if (step == "<all>")
                Key(SDLK_a, KMOD_LCTRL);
            else if (step == "<paste>")
                Key(SDLK_v, KMOD_LCTRL);
            else
                Type(step);
        }
        EXPECT_EQ(box->GetText(), c.text) << c.what;
        EXPECT_EQ(box->cursor_, c.cursor) << c.what;
        // Only the last commit is compared: the record is not cleared between cases, and earlier
        // entries hold texts from halfway through.
        EXPECT_EQ(committed.back(), std::string("name:") + c.text) << c.what << ": the whole text is committed";
    }
    box->SetValue<std::string>("\xC3\xA9t\xC3\xA9");
    // The text has three characters in five bytes. Counted in bytes, 1 to 3 would start inside the
    // first accented letter.
    box->selectionStart_ = 1;
    box->selectionEnd_ = 3;
    EXPECT_EQ(box->GetSelectedText(), "t\xC3\xA9") << "a selection counts characters";
}

// Typing at the end of a text longer than the slot scrolls it, so that the cursor and the last character
// typed stay in view; going back to the start scrolls back.
TEST_F(EditorTextInputTest, TheCursorStaysInView)
{
    EditorTextInput* box = MakeBox(1, "long");
    Frame();
    Focus(*box);
    std::string typed;
    for (int i = 0; i < 62; ++i)
        typed += static_cast<char>('a' + i % 26);
    // The characters go straight to InsertText, which runs no frame. Typing them through events
    // would cost a whole editor frame for each.
    for (char c : typed)
        box->InsertText(-1, true, std::string(1, c));
    Frame();
    // The next checks need a slot that shows something, and a text that does not fit into it.
    ASSERT_GT(box->visibleChars_, 0u);
    ASSERT_LT(box->visibleChars_, 62u) << "the test wants a text longer than the slot";
    EXPECT_EQ(box->cursor_, 62u);
    // scroll_ is the index of the first character shown. If the slot had room for 30, it would be
    // 62 - 30 = 32.
    EXPECT_EQ(box->scroll_ + box->visibleChars_, 62u) << "the end of the text is shown";
    EXPECT_GE(box->cursor_, box->scroll_);
    EXPECT_LE(box->cursor_ - box->scroll_, box->visibleChars_);

    Key(SDLK_LEFT);
    EXPECT_EQ(box->cursor_, 61u);
    // The slot scrolls only when the cursor would leave it. One step left of the end is still
    // inside, so the text stays put.
    EXPECT_EQ(box->scroll_ + box->visibleChars_, 62u) << "a cursor still in view moves no text";
    // The key moved the cursor to 61, so 61 more steps bring it to the start.
    for (int i = 0; i < 61; ++i)
        box->MoveCursorLeft();
    EXPECT_EQ(box->cursor_, 0u);
    EXPECT_EQ(box->scroll_, 0u) << "the start is shown again";

    // A click on the box's first cell while it is scrolled puts the cursor on the character drawn there.
    for (int i = 0; i < 62; ++i)
        box->MoveCursorRight();
    // The cursor is back at the end and the text is scrolled again. The offset is kept because
    // both the click and the deletions below are measured by it.
    const unsigned scrolled = box->scroll_;
    ASSERT_GT(scrolled, 0u);
    ClickAt(static_cast<int>(box->Position().x) + box->advance_ / 2, static_cast<int>(box->Position().y) + 5);
    // The first cell shows character number scroll_, so the click has to add the offset. Without
    // that the cursor would land at 0.
    EXPECT_EQ(box->cursor_, scrolled);
    Key(SDLK_BACKSPACE);
    // The key already removed one character, so this loop starts at 1 and brings the total to
    // scrolled. That is all the text left of the cursor, and what was in view remains.
    for (unsigned i = 1; i < scrolled; ++i)
        box->DeleteBackward();
    EXPECT_EQ(box->GetText(), typed.substr(scrolled));
    // The characters left are as many as the slot can show, so no scrolling is needed any more.
    EXPECT_EQ(box->scroll_, 0u) << "a text that fits is shown from its start";
}

// However long the text, the characters a slot shows and the cursor after them are drawn inside the slot's
// background: typed to the end, moved back to the start, in a box of several slots, shown by the program.
TEST_F(EditorTextInputTest, TheTextAndTheCursorAreDrawnInsideTheBox)
{
    // Sixty characters are meant to be too long for a slot even when it has the whole box to
    // itself.
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += static_cast<char>('A' + i % 26);
    struct Case {
        const char* what;
        int slots;
        int slot;
        bool typed; // typed at the end, else shown by the program
        bool backToStart;
    };
    const Case cases[] = {
        {"typed", 1, 0, true, false},
        {"typed, then the cursor at the start", 1, 0, true, true},
        {"typed in the last of three slots", 3, 2, true, false},
        {"typed in the first of three slots", 3, 0, true, false},
        {"shown by the program", 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The number of slots is fixed when a box is made, so each case gets a new one in the same
        // place.
        HideAll();
        Frame();
        EditorTextInput* box = MakeBox(c.slots, "long");
        Frame();
        Focus(*box, c.slot);
        // InsertText with -1 writes to the current slot, so the click must have chosen the right
        // one.
        ASSERT_EQ(box->CurrentSlot(), c.slot);
        if (c.typed) {
            for (char character : sixty)
                box->InsertText(-1, true, std::string(1, character));
        } else {
            // SetValue leaves the cursor at the start, while typing leaves it at the end; so this
            // case covers a long text shown from its beginning.
            box->SetValue<std::string>(sixty, c.slot);
        }
        if (c.backToStart)
            for (std::size_t i = 0; i < sixty.size(); ++i)
                box->MoveCursorLeft();
        // The rectangles are read after a frame, when the box has been laid out for its new text
        // and cursor.
        Frame();
        const SDL_FRect background = box->BackgroundRect(c.slot);
        const SDL_FRect text = box->TextRect(c.slot);
        const SDL_FRect cursor = box->CursorRect();
        // An empty text rectangle would meet the limits below without proving anything.
        ASSERT_GT(text.w, 0.0f) << "the slot shows some of its text";
        EXPECT_LE(text.x + text.w, background.x + background.w) << "the last character shown";
        EXPECT_LE(cursor.x + cursor.w, background.x + background.w) << "the cursor";
        // The cursor must not stand left of the text either, as it would if the scrolling lagged
        // behind it.
        EXPECT_GE(cursor.x, text.x);
        if (c.typed && !c.backToStart) {
            EXPECT_EQ(cursor.x, text.x + text.w) << "the cursor stands after the last character typed";
            // The last character shown is then the last one of the text.
            EXPECT_EQ(box->scroll_ + box->visibleChars_, sixty.size());
        }
        // The other slots are checked too, since text that ran out of its slot would cover the one
        // beside it.
        for (int other = 0; other < c.slots; ++other) {
            const SDL_FRect shown = box->TextRect(other);
            const SDL_FRect behind = box->BackgroundRect(other);
            EXPECT_LE(shown.x + shown.w, behind.x + behind.w) << "slot " << other;
        }
    }
}

// A press anywhere but on the focused box ends its focus, in whichever editor window it lands: typing after
// it goes into no box left behind. A press on the box keeps the focus, one on another box moves it there.
// Six cases of about eight whole editor frames each (the press, three typed letters), each frame drawing every
// editor window through the software renderer.
TEST_F(EditorTextInputTest, APressAwayFromTheFocusedBoxEndsItsFocus)
{
    EditorTextInput* box = MakeBox(1, "name", 50);
    EditorTextInput* other = MakeBox(1, "other", 100);
    const DriverContext& windows = editor_->Context();
    // Where a window shows no widget: near its bottom right corner.
    const auto ClickNearTheCorner = [this](SDL_Window* window) {
        // The size is asked for at the time of the click, so the corner is right for each window
        // whatever its size.
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        ClickIn(window, w - 3, h - 3);
    };
    struct Case {
        const char* where;
        // A function and not a position, because the cases press in different windows.
        std::function<void()> press;
        const EditorTextInput* focus; // where typing goes after the press
    };
    // The box covers x 100 to 400, so x 390 is still on it but behind its text, and (150, 110)
    // lies in the other box, which starts at y 100. The last three cases press in windows other
    // than the one that holds the box.
    const Case cases[] = {
        {"the box itself, after its text", [&] { ClickAt(390, 60); }, box},
        {"elsewhere in the properties window", [&] { ClickAt(600, 400); }, nullptr},
        {"another box", [&] { ClickAt(150, 110); }, other},
        {"the console window", [&] { ClickNearTheCorner(windows.messageWindow->GetWindow()); }, nullptr},
        {"the quick bar", [&] { ClickNearTheCorner(windows.quickWindow->GetWindow()); }, nullptr},
        {"the main window", [&] { ClickNearTheCorner(windows.backWindow->GetWindow()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Both texts are set again for each case, as the one before may have typed into either
        // box.
        box->SetValue<std::string>("Dropped Object");
        other->SetValue<std::string>("");
        Frame();
        Focus(*box);
        // The focus has to be there first, or its loss would prove nothing.
        ASSERT_EQ(editor_->Context().focus.Get(), box);
        c.press();
        EXPECT_EQ(editor_->Context().focus.Get(), c.focus);
        Type("abc");
        // The press behind the text puts the cursor at its end, so the letters are added there and
        // not at the start, where the focusing click was made.
        EXPECT_EQ(box->GetText(), c.focus == box ? "Dropped Objectabc" : "Dropped Object");
        EXPECT_EQ(other->GetText(), c.focus == other ? "abc" : "");
    }
}

// Keys and typed text go only to a box the user sees: another tab shown or the box scrolled out of view,
// the focus is gone and typing changes nothing.
TEST_F(EditorTextInputTest, TheFocusGoesWithABoxThatIsNoLongerShown)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the cases capture nothing. The box is passed
        // in, as each one is made after the table.
        void (*leave)(EditorContext& context, EditorTextInput& box);
        bool focusKept;
    };
    // The last case leaves everything as it is, to show that the frame and the check do not take
    // the focus away by themselves.
    const Case cases[] = {
        {"the Space tab shown", [](EditorContext& context, EditorTextInput&) { OpenSpaceTabCall(context); }, false},
        {"the box scrolled out of view", [](EditorContext&, EditorTextInput& box) { box.hidden_ = true; }, false},
        {"nothing changed", [](EditorContext&, EditorTextInput&) {}, true},
    };
    for (const Case& c : cases) {
        HideAll();
        // The first case leaves the Space tab shown, so the properties tab is opened again before
        // the next box is made.
        OpenPropertiesTabCall(editor_->Context());
        Frame();
        EditorTextInput* box = MakeBox(1, "kept");
        box->SetValue<std::string>("Old");
        Frame();
        Focus(*box);
        ASSERT_EQ(editor_->Context().focus.Get(), box) << c.what;
        c.leave(editor_->Context(), *box);
        // The focus is given up in the course of a frame, not at the moment the box goes out of
        // view.
        Frame();
        EXPECT_EQ(editor_->Context().focus.Get() == box, c.focusKept) << c.what;
        if (!c.focusKept) {
            Type("ZZ");
            // The box still exists and can be read: it is just no longer shown, and the typed
            // letters must not have reached it.
            EXPECT_EQ(box->GetText(), "Old") << c.what;
        }
    }
}
