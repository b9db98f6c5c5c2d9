// Chooser buttons and the properties window's drop-down list, driven by pushed events: opening, the rows a
// scrolled list shows and picks, closing, selection by text and by sound cue, what a pick applies to; and
// file drop-ins.
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "AudioEngine/SoundCue.h"
#include "AudioEngine/SoundEmitter.h"
#include "Core/GameObject.h"
#include "EditorUI/Widgets/EditorDropDownBox.h"
#include "EditorUI/Widgets/EditorFileDropIn.h"
#include "Scripting/LuaComponent.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorWidgetSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// RecordPick adds one entry for each activation, so both the order and the number of calls can be
// checked. It outlives the tests and is cleared in SetUp.
std::vector<std::string> picked;
void RecordPick(EditorContext& context)
{
    // Name and text are joined as "name:text", which lets a single comparison check both.
    picked.push_back(context.activation.GetName() + ":" + context.activation.GetText());
}

class EditorChooserButtonTest : public KestrinTest::EditorWidgetSession {
protected:
    void SetUp() override
    {
        picked.clear();
        EditorWidgetSession::SetUp();
    }

    // The drop-down list belongs to the properties window, not to a chooser; its target_ tells
    // which chooser it is open for.
    EditorDropDownBox& List() const { return *Properties().dropDownBox_; }

    // A chooser at (50, 50), 300 x 25, with the options "option 0" ... "option <count - 1>".
    EditorChooserButton* MakeChooser(int count, bool soundCues = false, bool refresh = false)
    {
        auto chooser = std::make_unique<EditorChooserButton>(Renderer(), editor_->Context(), soundCues, refresh);
        chooser->SetSize(300, 25);
        // The options are numbered from 0, so the text of a picked option gives its index
        // directly.
        for (int i = 0; i < count; ++i)
            chooser->AddOption("option " + std::to_string(i), 0xFFFFFF);
        return Show(std::move(chooser), 50, 50, 300, 25);
    }
    // Opens the list with a click on the chooser.
    void Open()
    {
        // (60, 60) lies inside a chooser placed at (50, 50). The assertion below ends this helper
        // only; a test that calls it runs on after a failure.
        ClickAt(60, 60);
        ASSERT_TRUE(List().IsOpen());
    }
    // The middle of row `row` of the open list.
    int RowY(int row) const { return static_cast<int>(List().Position().y) + 6 + 24 * row + 12; }
    // The wheel over the list, turned toward the user by `steps`.
    void WheelDown(int steps)
    {
        // The event is zeroed first so that the fields not set here hold no leftovers. The window
        // id says which window the wheel was turned over.
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(Window());
        // SDL counts a turn away from the user as positive, hence the minus for a turn toward the
        // user.
        event.wheel.y = -steps;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
        Frame();
    }
};

} // namespace

TEST_F(EditorChooserButtonTest, APressOpensTheListBelowTheChooserWithItsOptions)
{
    EditorChooserButton* chooser = MakeChooser(3);
    Frame();
    EXPECT_FALSE(List().IsOpen());
    Open();
    // The list must know its chooser, because a pick in the list changes the selection there.
    EXPECT_EQ(List().target_.Get(), chooser);
    // The list starts at the chooser's lower edge, 50 + 25 = 75, and takes over its width of 300.
    EXPECT_EQ(List().Position(), glm::vec2(50, 75));
    EXPECT_EQ(List().Size().x, 300.0f);
    ASSERT_EQ(List().count_, 3u);
    EXPECT_EQ(List().Options()[2]->text, "option 2");

    // With the list at y 75, the middle of row 1 is 75 + 6 + 24 + 12 = 117: the top margin, one
    // whole row of 24 and half of the next.
    MoveTo(100, RowY(1));
    Press();
    Release();
    EXPECT_FALSE(List().IsOpen());
    EXPECT_EQ(chooser->GetSelectedText(), "option 1");
}

TEST_F(EditorChooserButtonTest, AScrolledListShowsAndPicksTheRowsUnderTheMouse)
{
    // Fifteen options are more than the ten rows the list draws, so a row number and an option
    // number can differ.
    EditorChooserButton* chooser = MakeChooser(15);
    Frame();
    struct Case {
        int scroll;
        int row;
        const char* chosen;
    };
    // The first row shows option scroll - 1, or option 0 when nothing is scrolled. So scroll 3
    // puts option 2 in row 0 and option 2 + 9 = 11 in row 9, scroll 0 and scroll 1 look alike, and
    // 20 steps stop at 15, which shows option 14.
    const Case cases[] = {
        {3, 0, "option 2"}, {3, 9, "option 11"}, {0, 0, "option 0"}, {1, 0, "option 0"}, {20, 0, "option 14"}};
    for (const Case& c : cases) {
        // Opening has to start from an unscrolled list: the first two cases both turn the wheel by
        // 3, and a kept position would make the second one 6.
        Open();
        // The pointer is put over the list before the wheel turns.
        MoveTo(100, RowY(2));
        WheelDown(c.scroll);
        EXPECT_EQ(List().scroll_, std::min(c.scroll, 15)) << "the wheel stops at the last option";
        MoveTo(100, RowY(c.row));
        EXPECT_EQ(List().hover_, c.row);
        Press();
        Release();
        EXPECT_EQ(chooser->GetSelectedText(), c.chosen) << "scroll " << c.scroll << ", row " << c.row;
    }
}

TEST_F(EditorChooserButtonTest, APressAwayFromTheListClosesItAndGoesOn)
{
    EditorChooserButton* chooser = MakeChooser(2);
    Frame();
    Open();
    // (600, 500) is outside both the chooser and its open list.
    MoveTo(600, 500);
    Press();
    Release();
    EXPECT_FALSE(List().IsOpen());
    // The first option added is selected from the start, and a press that picks nothing leaves it
    // so.
    EXPECT_EQ(chooser->GetSelectedText(), "option 0");

    EditorChooserButton* empty = MakeChooser(0);
    // The second chooser moves down to y 300, clear of the first one, which is still shown at y
    // 50.
    empty->SetPosition(50, 300);
    Frame();
    ClickAt(60, 310);
    ASSERT_TRUE(List().IsOpen());
    EXPECT_EQ(List().count_, 0u);
    // 18 is the top margin of 6 plus half a row, the place where the first option would be if
    // there were one.
    MoveTo(100, static_cast<int>(List().Position().y) + 18);
    Press();
    Release();
    EXPECT_FALSE(List().IsOpen()) << "a click on an empty list closes it";
    // Without options there is nothing to select, and the text is empty.
    EXPECT_EQ(empty->GetSelectedText(), "");
}

TEST_F(EditorChooserButtonTest, SelectionByText)
{
    // The chooser is not shown, since selecting by text needs neither events nor frames.
    auto chooser = std::make_unique<EditorChooserButton>(Renderer(), editor_->Context(), false, false);
    chooser->SetSize(300, 25);
    // "Sprite" appears twice and is also the beginning of "SpriteText", so that partial and
    // repeated matches can be told apart by index.
    chooser->SetOptions({"Sprite", "Transform", "Sprite", "SpriteText"});
    EXPECT_EQ(chooser->GetSelectedText(), "Sprite");
    // The first argument tells whether the selection is also applied; with false only the
    // chooser's own state changes.
    chooser->SelectOption(false, "SpriteText");
    EXPECT_EQ(chooser->selected_, 3u);
    // A text that matches no option whole leaves the earlier selection in place and does not clear
    // it.
    chooser->SelectOption(false, "Sprit");
    EXPECT_EQ(chooser->selected_, 3u) << "no option has that text";
    chooser->SelectOption(false, "Sprite");
    EXPECT_EQ(chooser->selected_, 0u) << "the first of two equal options";
    // Index 7 is past the four options. Reading the text then gives an empty string, not an access
    // outside the list.
    chooser->selected_ = 7;
    EXPECT_EQ(chooser->GetSelectedText(), "");
    chooser->ClearOptions();
    EXPECT_EQ(chooser->GetSelectedText(), "");
}

TEST_F(EditorChooserButtonTest, APickActivatesAChooserWithAFunction)
{
    EditorChooserButton* chooser = MakeChooser(4);
    // The function gets no chooser, so it tells which one was used by the name in the activation.
    chooser->SetName("AddComponentChooserButton");
    chooser->activateFunction_ = &RecordPick;
    Frame();
    Open();
    MoveTo(100, RowY(3));
    Press();
    Release();
    // Comparing the whole vector also shows that the pick made one call and no more.
    EXPECT_EQ(picked, std::vector<std::string>{"AddComponentChooserButton:option 3"});
    chooser->SelectOption(false, "option 1");
    EXPECT_EQ(picked.size(), 1u) << "selecting without applying calls nothing";
}

TEST_F(EditorChooserButtonTest, APickOfARefreshingChooserRefreshesTheWindowUnlessTheObjectEditorIsShown)
{
    // The last argument makes this a refreshing chooser, one whose pick has the properties window
    // build its tab again.
    MakeChooser(3, false, true);
    Frame();
    Open();
    // The tab is switched by its field alone, which builds nothing. The Space list is still empty
    // here, so if it is filled later, the pick must have done it.
    Properties().currentTab_ = EditorPropertiesWindow::SpaceTab;
    ASSERT_TRUE(Properties().spaceList_.empty());
    MoveTo(100, RowY(1));
    Press();
    Frame();
    EXPECT_FALSE(Properties().spaceList_.empty()) << "the pick rebuilt the Space tab";
}

TEST_F(EditorChooserButtonTest, AScriptPropertyChooserWritesItsScript)
{
    // The script starts with mode at 'slow' and counts the calls that tell it about a changed
    // property.
    WriteScript("Picker", R"(
--[[ PROPERTY(string) ]]--
mode = 'slow'
updates = 0
function Initialize() end
function Destroy() end
function PropertiesUpdate() updates = updates + 1 end
)");
    GameObject* object = SelectNewObject();
    const Lua::LuaRef picker = object->AddComponent<LuaComponent>()->AddScript("Picker");
    EditorChooserButton* chooser = MakeChooser(0);
    chooser->SetOptions({"slow", "fast"});
    chooser->EditScriptProperty("Picker", "mode", "string");
    // Selecting the object and adding the script come before this, so a dirty level at the end
    // comes from the choice.
    editor_->Context().serialization->Find(SerializerNames::Level)->SetDirty(false);
    // Selecting without applying is what showing an existing value needs: the chooser moves to
    // "fast" while the script keeps 'slow'.
    chooser->SelectOption(false, "fast");
    EXPECT_EQ(picker.Get("mode").ToString(), "slow") << "a selection alone writes nothing";
    chooser->SelectOption(true, "fast");
    EXPECT_EQ(picker.Get("mode").ToString(), "fast");
    // The count of 1 belongs to the applied selection, so the earlier one did not call the script
    // either.
    EXPECT_EQ(picker.Get("updates").ToString(), "1");
    EXPECT_TRUE(editor_->Context().serialization->IsDirty(SerializerNames::Level));
}

TEST_F(EditorChooserButtonTest, ASoundCueChooserOffersNoneAndThePropertiesWindowsCues)
{
    SoundCue wind("Wind");
    SoundCue rain("Rain");
    // The chooser fills its options while it is constructed, so the window's cues have to be in
    // place before that.
    Properties().soundCues_ = {&wind, &rain};
    auto chooser = std::make_unique<EditorChooserButton>(Renderer(), editor_->Context(), true, true);
    // The two cues come after an added first option "None", which stands for a null cue.
    ASSERT_EQ(chooser->options_.size(), 3u);
    EXPECT_EQ(chooser->options_[0]->text, "None");
    EXPECT_EQ(chooser->options_[2]->text, "Rain");
    // The cue is found by its pointer, and the matching option then gives the text.
    chooser->SelectSoundCue(&rain);
    EXPECT_EQ(chooser->GetSelectedText(), "Rain");
    EXPECT_EQ(chooser->selectedCue_, &rain);
    // This cue exists but is not one of the window's, so no option stands for it.
    SoundCue stranger("Stranger");
    chooser->SelectSoundCue(&stranger);
    EXPECT_EQ(chooser->GetSelectedText(), "Rain") << "a cue outside the list keeps the shown option";
    chooser->SelectSoundCue(nullptr);
    EXPECT_EQ(chooser->GetSelectedText(), "None");

    // A sound-cue member row: no listed type registers such a member, so nothing is written or marked.
    GameObject* object = SelectNewObject();
    object->AddComponent<SoundEmitter>();
    // This marks the row as one whose choice sets a sound cue and not a text.
    chooser->soundCueMember_ = true;
    chooser->EditComponentMember("SoundEmitter", "cue");
    editor_->Context().serialization->Find(SerializerNames::Level)->SetDirty(false);
    chooser->SelectOption(true, "Wind");
    EXPECT_EQ(chooser->selectedCue_, &wind) << "a pick by text names the cue of that name";
    EXPECT_FALSE(editor_->Context().serialization->IsDirty(SerializerNames::Level));
    // The window holds plain pointers to cues that are local to this test. They must be gone
    // before the cues are destroyed at the end of the function, as the window lives on.
    Properties().soundCues_.clear();
}

TEST_F(EditorChooserButtonTest, TheHoveredRowStandsOutAndTheBarStaysWithinTenRows)
{
    MakeChooser(15);
    Frame();
    Open();
    EditorDropDownBox& list = List();
    SDL_Renderer* renderer = Renderer();
    const int x0 = static_cast<int>(list.Position().x);
    const int y0 = static_cast<int>(list.Position().y);
    // The leftmost text pixel of a row (the background and the bar are darker than the white text).
    const auto firstTextPixel = [&](int row) {
        // The target is cleared to black first, so that the pixels read back come from this one
        // drawing of the list.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // The list is drawn directly, not through a frame, so no other event handling can change
        // the hover_ set by the test.
        list.Draw(Window(), renderer);
        // The band is one row high and takes the left 200 pixels of the list, where the text
        // begins.
        const SDL_Rect band{x0, y0 + 6 + 24 * row, 200, 24};
        std::vector<Uint32> pixels(static_cast<std::size_t>(band.w * band.h));
        // The last argument is the length of a pixel row in bytes, four for each ARGB8888 pixel.
        // It has to match the width of the band, or the rows would be read skewed.
        SDL_RenderReadPixels(renderer, &band, SDL_PIXELFORMAT_ARGB8888, pixels.data(), band.w * 4);
        // A row without white text gives 200, the band's width, which the assertion below takes as
        // a failure to find any.
        int first = band.w;
        for (int y = 0; y < band.h; ++y)
            for (int x = 0; x < band.w; ++x)
                if ((pixels[static_cast<std::size_t>(y * band.w + x)] & 0xFFFFFF) == 0xFFFFFF)
                    first = std::min(first, x);
        return first;
    };
    // Looks for the selection bar by its colour with a single pixel per row, and goes one row
    // beyond the ten drawn ones to catch a bar that stands too low.
    const auto barRows = [&]() {
        std::vector<int> rows;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        list.Draw(Window(), renderer);
        for (int row = 0; row < 11; ++row) {
            Uint32 pixel = 0;
            // x 250 lies right of the short option texts and inside the list's width of 300, so
            // the probe meets the bar or the background.
            const SDL_Rect probe{x0 + 250, y0 + 6 + 24 * row + 12, 1, 1};
            SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            const int blue = static_cast<int>(pixel & 0xFF);
            // The selection bar is the one blue thing in the list.
            if (blue > 120 && blue > red + 60)
                rows.push_back(row);
        }
        return rows;
    };
    // Rows 1 and 2 are compared because their texts start with the same letter, so any difference
    // in the first white pixel comes from the hover.
    list.hover_ = 2;
    const int plain = firstTextPixel(1);
    const int hovered = firstTextPixel(2);
    ASSERT_LT(plain, 200);
    // The hovered row's text is set in by 10 pixels.
    EXPECT_EQ(hovered - plain, 10);
    // A hovered row past the drawn ones must not draw the bar below the list: it is held to row 9,
    // the tenth and last.
    list.hover_ = 12;
    const std::vector<int> bar = barRows();
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back(), 9);
}

TEST_F(EditorChooserButtonTest, AFileDropInTakesFilesDroppedOnIt)
{
    // The counter is static so that the lambda can reach it without a capture. It is set to 0
    // again for repeated runs.
    static int drops = 0;
    drops = 0;
    auto dropIn = std::make_unique<EditorFileDropIn>(Renderer(), editor_->Context());
    dropIn->activateFunction_ = [](EditorContext&) { ++drops; };
    EditorFileDropIn* shown = Show(std::move(dropIn), 50, 50, 200, 100);
    Frame();
    // A drop is accepted by where the pointer is: (400, 400) is outside the drop-in, (100, 100)
    // inside it.
    MoveTo(400, 400);
    shown->DropFile(Window(), "/somewhere/else/picture.png");
    EXPECT_EQ(drops, 0);
    MoveTo(100, 100);
    shown->DropFile(Window(), "/somewhere/else/picture.png");
    EXPECT_EQ(drops, 1);
    // What the function gets is the name without its folders. Both kinds of separator count, as
    // the Windows path below shows.
    EXPECT_EQ(editor_->Context().activation.GetDroppedFileName(), "picture.png");
    shown->DropFile(Window(), "C:\\Art\\tree.bmp");
    EXPECT_EQ(editor_->Context().activation.GetDroppedFileName(), "tree.bmp");
}

// A click picks only a drawn row under the pointer: not the row hovered last, not the rows below the tenth
// that the list does not draw; and the wheel brings every option, the last included, under the pointer.
TEST_F(EditorChooserButtonTest, AClickPicksOnlyADrawnRowUnderThePointer)
{
    struct Case {
        const char* what;
        int options;
        int scroll;
        int hoverRow;
        int clickRow;
        const char* chosen;
    };
    // "option 0" is the selection a new chooser starts with, so in the first two cases it means
    // that nothing was picked. In the others the option is scroll - 1 + row: 23 + 0 = 23 and 13 +
    // 9 = 22.
    const Case cases[] = {
        {"below the last of three rows, after hovering it", 3, 0, 2, 3, "option 0"},
        {"in the band below the tenth of 24 rows", 24, 0, 9, 10, "option 0"},
        {"the last row of 24, scrolled to the end", 24, 24, 0, 0, "option 23"},
        {"the tenth row shown, scrolled by 14", 24, 14, 9, 9, "option 22"},
    };
    for (const Case& c : cases) {
        // Every case opens its list with a click at the same place, so the chooser of the case
        // before has to go first.
        HideAll();
        Frame();
        EditorChooserButton* chooser = MakeChooser(c.options);
        Frame();
        Open();
        MoveTo(100, RowY(2));
        WheelDown(c.scroll);
        MoveTo(100, RowY(c.hoverRow));
        // The hover is confirmed before the pointer moves on, because a remembered hover is
        // exactly what the click must not use.
        EXPECT_EQ(List().hover_, c.hoverRow) << c.what;
        MoveTo(100, RowY(c.clickRow));
        if (c.clickRow != c.hoverRow) {
            // -1 stands for no row. Row 3 of three options and row 10 of a long list are both
            // undrawn places.
            EXPECT_EQ(List().hover_, -1) << c.what << ": no drawn row is under the pointer";
        }
        Press();
        Release();
        // The list closes whether or not the click hit a row.
        EXPECT_FALSE(List().IsOpen()) << c.what;
        EXPECT_EQ(chooser->GetSelectedText(), c.chosen) << c.what;
    }
}
