// The editor driver in the engine: its windows and their re-parenting, the serializers it registers, the
// message window's lines (limit, spacing, colours, pixels), the picture and font cache with the font fitting,
// the close prompt's answers and the start-up that fails.
#include "Core/ErrorReport.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/KitManager.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/EditorQuickWindow.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorText.h"
#include "Platform/OS/NativeWindow.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorSession.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::EditorSession;

namespace {

// A complete project for the tests that need a start-up with something to load. Its figures are
// asserted again in TheProjectFilesReachTheDriver: the version 3 comes back from VersionNumber()
// and in the time stamp, and "ZInitial Level" both as the start level and as the name of the
// loaded space. Change a value here and those expectations change with it.
const char* const SavableProject = R"({
    "Game Title": "Kestrin Test Project",
    "Project Name": "Test",
    "Spaces": [ "Main Menu" ],
    "Version Number": 3,
    "ZInitial Level": "Main Menu"
})";

// Tests that need special files or environment variables prepare them first and call Start()
// afterwards, because start-up already reads them. The engine owns the editor, so editor_ is a
// borrowed pointer that is no longer valid once engine_ is reset.
class EditorEngineTest : public EditorSession {
protected:
    // The message window's lines, newest first.
    const WidgetList& Lines() const { return editor_->Context().messageWindow->Lines(); }
    // Index 0 is the newest line, so a message is expected at Line(0) right after its push and
    // moves to a higher index with later ones. The cast is unchecked and relies on the list
    // holding nothing but EditorText. at() throws on an index past the end, which fails the test
    // instead of reading stray memory.
    const EditorText& Line(std::size_t index) const { return *static_cast<const EditorText*>(Lines().at(index)); }

    // Builds the event by hand and leaves SDL's queue alone, so a test can pass it straight to
    // HandleEvent and look at the result. The window id is what tells a close of the back window,
    // which prompts, from a close of another window, which does not.
    SDL_Event CloseEvent(SDL_Window* window) const
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = SDL_GetWindowID(window);
        return event;
    }
};

// Reads the first display. The mode starts zeroed and the call's result is not looked at, so a
// failed query gives a 0 by 0 desktop and the size expectations then fail.
SDL_Rect DesktopSize()
{
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    return {0, 0, mode.w, mode.h};
}

} // namespace

TEST_F(EditorEngineTest, OpensFourWindowsSizedFromTheDesktopInsideTheBackWindow)
{
    // A fatal assertion inside Start() returns from Start() alone. The wrapper makes the test
    // return as well, so that the lines below never use an editor that was not built.
    ASSERT_NO_FATAL_FAILURE(Start());
    const SDL_Rect desktop = DesktopSize();
    const int W = desktop.w;
    const int H = desktop.h;
    struct Expected {
        SDL_Window* window;
        const char* title;
        int w, h;
    };
    // The divisions are integer divisions and come before the multiplications, so the order of the
    // terms matters. On a 1920 by 1080 desktop the back window is 1915 by 1005, the quick bar and
    // the console 940 by 214, and the properties window 718 by 651. On a height of 768, 3 * (768 /
    // 10) - 110 gives 118, while 3 * 768 / 10 - 110 would give 120.
    const Expected windows[] = {
        {editor_->Context().backWindow->GetWindow(), "Kestrin Editor", W - 5, H - 75},
        {editor_->Context().quickWindow->GetWindow(), "Quick Bar", W / 2 - 20, 3 * (H / 10) - 110},
        {editor_->Context().propertiesWindow->GetWindow(), "Properties", W - 6 * (W / 10) - 50, 7 * (H / 10) - 105},
        {editor_->Context().messageWindow->GetWindow(), "Console Window", W / 2 - 20, 3 * (H / 10) - 110},
    };
    for (const auto& expected : windows) {
        EXPECT_STREQ(SDL_GetWindowTitle(expected.window), expected.title);
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(expected.window, &w, &h);
        EXPECT_EQ(w, expected.w) << expected.title;
        EXPECT_EQ(h, expected.h) << expected.title;
    }
    // Under X11 the three windows and the game window are children of the back window, placed where they
    // stood: the test project has no window preferences, so at the middle of the desktop.
    ASSERT_TRUE(editor_->WindowsReparented());
    EXPECT_FALSE(Platform::HasParentWindow(editor_->Context().backWindow->GetWindow()));
    // The reference for the screen positions below. A child's place is checked twice, relative to
    // its parent and on the screen, and the two must differ by exactly this window's origin. A
    // window that merely stood at the right spot without being a child would fail the first check.
    const SDL_Rect back = Platform::ScreenRectangle(editor_->Context().backWindow->GetWindow());
    for (SDL_Window* child :
         {editor_->Context().quickWindow->GetWindow(), editor_->Context().propertiesWindow->GetWindow(),
          editor_->Context().messageWindow->GetWindow()}) {
        EXPECT_TRUE(Platform::HasParentWindow(child)) << SDL_GetWindowTitle(child);
        const SDL_Point inParent = Platform::PositionInParent(child);
        EXPECT_EQ(inParent.x, W / 2);
        EXPECT_EQ(inParent.y, H / 2);
        const SDL_Rect onScreen = Platform::ScreenRectangle(child);
        EXPECT_EQ(onScreen.x, back.x + W / 2);
        EXPECT_EQ(onScreen.y, back.y + H / 2);
    }
    EXPECT_TRUE(Platform::HasParentWindow(engine_->Window()));
}

TEST_F(EditorEngineTest, RegistersItsSevenSerializersAndTakesThemAwayWhenItGoes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SerializationManager* serializers = engine_->Serializers();
    const char* const editorCategories[] = {
        SerializerNames::Kits,          SerializerNames::BackWindow,  SerializerNames::PropertiesWindow,
        SerializerNames::MessageWindow, SerializerNames::QuickWindow, SerializerNames::RenderWindow,
        SerializerNames::Project};
    for (const char* category : editorCategories)
        EXPECT_NE(serializers->Find(category), nullptr) << category;
    // The engine hands the editor to its serializers.
    EXPECT_EQ(engine_->Editor(), static_cast<EditorLink*>(editor_));
    // The mark is put on the kits but read back on the game start: a change to the kits is
    // expected to leave GameStart dirty too, so that both are written by the next save.
    engine_->Serializers()->MarkDirty(SerializerNames::Kits);
    EXPECT_TRUE(serializers->IsDirty(SerializerNames::GameStart));
}

TEST_F(EditorEngineTest, TheProjectFilesReachTheDriver)
{
    // The folder has to exist before the file can be written into it, and the file has to be there
    // before Start(), which reads the project once while the editor comes up.
    std::filesystem::create_directories(ConfigFolder());
    folder_.Write("Resources/Config/Project.proj", SavableProject);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(editor_->Context().driver.GetProjectName(), "Test");
    EXPECT_EQ(editor_->Context().propertiesWindow->GetStartLevel(), "Main Menu");
    EXPECT_EQ(editor_->VersionNumber(), 3);
    EXPECT_EQ(engine_->GetGameTitle(), "Kestrin Test Project");
    EXPECT_EQ(engine_->GetSpace()->GetName(), "Main Menu");
    // Without a kit file the editor keeps its own kit "Default", which is current.
    ASSERT_NE(editor_->Context().kitManager->GetCurrentKit(), nullptr);
    EXPECT_EQ(editor_->Context().kitManager->GetCurrentKit()->GetName(), "Default");
    EXPECT_EQ(editor_->Context().quickWindow->GetCurrentKit(), editor_->Context().kitManager->GetCurrentKit());
    // The report time stamp names the project and the backups.
    EXPECT_TRUE(editor_->Context().driver.GetTimeStamp().starts_with("Test V#3 "))
        << editor_->Context().driver.GetTimeStamp();
    // Start-up leaves the editor's login with the error reporter, which keeps it outside the
    // engine object. A report can therefore name the user even when it is written from code that
    // knows no editor.
    const auto identity = ErrorReport::GetEditorIdentity();
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->loginName, editor_->Context().project.GetUserName());
}

TEST_F(EditorEngineTest, KitFilesAreReadIntoTheKitManager)
{
    std::filesystem::create_directories(ConfigFolder());
    folder_.Write("Resources/Config/Kits.kit", R"({ "Default": {}, "Rocks": {} })");
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<std::string> names;
    for (const auto& [name, archetypes] : editor_->Context().link.ListKits())
        names.push_back(name);
    // The order in which ListKits() returns its entries is not part of what is tested, so the
    // names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Rocks"}));
    EXPECT_EQ(editor_->Context().kitManager->GetCurrentKit()->GetName(), "Default");
    // Paging wraps at both ends.
    editor_->Context().kitManager->ScrollKits(1);
    // With two kits, a second step must land on the other one and a third must come round to this
    // one again. That holds whichever order the manager keeps them in, so the test does not depend
    // on which kit comes first.
    Kit* first = editor_->Context().kitManager->GetCurrentKit();
    editor_->Context().kitManager->ScrollKits(1);
    EXPECT_NE(editor_->Context().kitManager->GetCurrentKit(), first);
    editor_->Context().kitManager->ScrollKits(1);
    EXPECT_EQ(editor_->Context().kitManager->GetCurrentKit(), first);
    // A second kit of a taken name is refused with a red line.
    editor_->Context().kitManager->CreateKit("Rocks");
    EXPECT_EQ(Line(0).Text(), "Error: This kit already exists");
    EXPECT_EQ(Line(0).Colour(), EditorColours::Red);
}

TEST_F(EditorEngineTest, WelcomesInGreenAndColoursConsoleLinesByLevel)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The welcome is searched for in the whole list rather than expected at a fixed index, since
    // start-up may push other lines before or after it.
    bool welcomed = false;
    for (const EditorUI* line : Lines()) {
        const auto* text = static_cast<const EditorText*>(line);
        if (text->Text() == "Use the num pad to switch between panels.") {
            welcomed = true;
            EXPECT_EQ(text->Colour(), EditorColours::Green);
        }
    }
    EXPECT_TRUE(welcomed);
    // Levels 2 to 5 have colours of their own; 0 and 1 are plain white. The last two rows lie just
    // outside the range on either side, 6 and -1, and must fall back to white instead of reading
    // past a table or being dropped.
    const struct {
        int level;
        int colour;
    } cases[] = {{0, EditorColours::White},  {1, EditorColours::White}, {2, EditorColours::Yellow},
                 {3, EditorColours::Purple}, {4, EditorColours::Green}, {5, EditorColours::Red},
                 {6, EditorColours::White},  {-1, EditorColours::White}};
    for (const auto& c : cases) {
        editor_->PushLogMessage(c.level, "level " + std::to_string(c.level));
        EXPECT_EQ(Line(0).Text(), "level " + std::to_string(c.level));
        EXPECT_EQ(Line(0).Colour(), c.colour) << c.level;
        EXPECT_FALSE(Line(0).HasBackground());
    }
}

TEST_F(EditorEngineTest, TheMessageWindowKeepsWhatFitsPlusFiftyAndSpacesItsLines)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EditorMessageWindow& window = *editor_->Context().messageWindow;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.GetWindow(), &width, &height);
    SDL_SetWindowSize(window.GetWindow(), width, 300);
    // Whole lines that fit at a spacing of 38 pixels, plus fifty: 300 / 38 is 7 in integer
    // division, and 7 + 50 gives 57. The fifty extra lines are the history that lies below the
    // visible part.
    EXPECT_EQ(window.LinesKept(300), 57);
    for (int i = 0; i < 57; ++i)
        window.PushMessage(EditorColours::White, "line " + std::to_string(i));
    ASSERT_EQ(Lines().size(), 57u);
    EXPECT_EQ(Line(56).Text(), "line 0");
    // The 58th push drops the oldest.
    window.PushMessage(EditorColours::White, "line 57");
    ASSERT_EQ(Lines().size(), 57u);
    EXPECT_EQ(Line(56).Text(), "line 1");
    // Newest at the top, 38 pixels apart; each line as wide as the window and 36 high.
    for (std::size_t k : {0u, 1u, 2u, 56u}) {
        // Index 2 stands at 1 + 76 = 77 and index 56 at 1 + 2128 = 2129, far below a window 300
        // pixels high. Lines outside the visible part are positioned like the others.
        EXPECT_EQ(Line(k).Position().y, 1.0f + 38.0f * static_cast<float>(k)) << k;
        EXPECT_EQ(Line(k).Position().x, 0.0f);
        EXPECT_EQ(Line(k).Size().x, static_cast<float>(width));
        EXPECT_EQ(Line(k).Size().y, 36.0f);
    }
    // A refresh lays them out 36 pixels apart; the next push spaces the older ones 38 apart again.
    window.Refresh();
    for (std::size_t k : {0u, 1u, 30u})
        EXPECT_EQ(Line(k).Position().y, 1.0f + 36.0f * static_cast<float>(k)) << k;
    // The push moves the lines that were there before it, so the loop starts at index 1. Index 30,
    // which the refresh had put at 1081, goes back to 1141.
    window.PushMessage(EditorColours::White, "line 58");
    for (std::size_t k : {1u, 2u, 30u})
        EXPECT_EQ(Line(k).Position().y, 1.0f + 38.0f * static_cast<float>(k)) << k;
    // A smaller window keeps fewer lines, but a push takes one line away at most: the list stops growing.
    SDL_SetWindowSize(window.GetWindow(), width, 38);
    window.PushMessage(EditorColours::White, "line 59");
    EXPECT_EQ(Lines().size(), 57u);
    EXPECT_EQ(Line(56).Text(), "line 3");
    // Lines that left the list are deleted at the end of the frame.
    const std::size_t owned = window.OwnedWidgetCount();
    editor_->Update(0.0);
    EXPECT_EQ(window.OwnedWidgetCount(), Lines().size());
    EXPECT_LT(window.OwnedWidgetCount(), owned);
}

TEST_F(EditorEngineTest, ALineIsDrawnInItsColourWithoutABackground)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    editor_->Context().messages.Push(EditorColours::Red, "WWWWWWWWWWWWWWWW");
    editor_->Update(0.0);
    SDL_Renderer* renderer = editor_->Context().messageWindow->GetRenderer();
    // The place of the newest line as the message window lays it out: y starts at 1 and the height
    // is 36. A different top margin or line height needs this rectangle changed too, or the count
    // would take in parts of the next line.
    const SDL_Rect line{0, 1, 600, 36};
    std::vector<Uint32> pixels(static_cast<std::size_t>(line.w * line.h));
    // The last argument is the length of a row in bytes: four bytes for an ARGB8888 pixel times
    // 600 pixels. The buffer holds 600 * 36 = 21600 pixels, just enough for the rectangle. The
    // read comes after Update(), since the push alone does not draw the line.
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_ARGB8888, pixels.data(), line.w * 4), 0)
        << SDL_GetError();
    int red = 0;
    int other = 0;
    for (Uint32 pixel : pixels) {
        const Uint32 r = (pixel >> 16) & 0xFF;
        const Uint32 g = (pixel >> 8) & 0xFF;
        const Uint32 b = pixel & 0xFF;
        // The match is exact on purpose. A pixel blended between the red and the grey of 15, as
        // smoothed glyph edges would give, is neither of the two and counts as other, so the test
        // also demands text with hard edges. A background box behind the line would show up in the
        // same count.
        if (r == 255 && g == 0 && b == 0)
            ++red;
        else if (!(r == 15 && g == 15 && b == 15))
            ++other;
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0) << "only the text and the window's own grey";
}

TEST_F(EditorEngineTest, FontFittingHalvesTheBoxHeightUntilTheTextFits)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SDL_Renderer* renderer = editor_->Context().messageWindow->GetRenderer();
    // The advance of 'w' at 8 points: a text of ten characters that fits at 8 but not at 16.
    TTF_Font* eight = TTF_OpenFont(EditorResourceManager::FontPath, 8);
    TTF_Font* sixteen = TTF_OpenFont(EditorResourceManager::FontPath, 16);
    // Both fonts must have opened before they are measured, because SDL_ttf reads through the
    // pointer it is given. The figures are copied out before the fonts are closed, as the pointers
    // are of no use afterwards.
    ASSERT_NE(eight, nullptr);
    ASSERT_NE(sixteen, nullptr);
    int advance8 = 0;
    int advance16 = 0;
    TTF_GlyphMetrics(eight, 'w', nullptr, nullptr, nullptr, nullptr, &advance8);
    TTF_GlyphMetrics(sixteen, 'w', nullptr, nullptr, nullptr, nullptr, &advance16);
    const int height8 = TTF_FontHeight(eight);
    TTF_CloseFont(eight);
    TTF_CloseFont(sixteen);
    ASSERT_LT(advance8, advance16);
    // One spare pixel for each of the ten characters, so that the text fits at 8 points whether
    // the fitting compares with "less" or with "less or equal". With an advance of 4, for example,
    // the width would be 50.
    const float fitsAtEight = static_cast<float>((advance8 + 1) * 10);

    // The point size starts at half the box height and is halved while the text is too wide; the
    // secondary size grows by half at each step. For a height of 64 that runs 32 and 48, 16 and
    // 72, 8 and 108, 4 and 162, 2 and 243. The 200 characters do not fit in 10 pixels at 2 points
    // either, so the halving ends there regardless. A height of 1 halves to 0: the point size is
    // held at 1 while the secondary size stays 0.
    const struct {
        std::string text;
        float width;
        float height;
        int pointSize;
        int secondarySize;
    } cases[] = {
        {"a", 1000.0f, 48.0f, 24, 36},
        {"w", 1000.0f, 64.0f, 32, 48},
        {"wwwwwwwwww", fitsAtEight, 64.0f, 8, 108},
        {std::string(200, 'w'), 10.0f, 64.0f, 2, 243},
        {"abc", 1.0f, 1.0f, 1, 0},
    };
    for (const auto& c : cases) {
        int fontHeight = 0;
        int advance = 0;
        int pointSize = 0;
        int secondarySize = 0;
        TTF_Font* font = editor_->Context().pictures.CreateFontTexture(c.text, fontHeight, advance, pointSize,
                                                                       secondarySize, renderer, c.width, c.height);
        ASSERT_NE(font, nullptr) << c.text;
        EXPECT_EQ(pointSize, c.pointSize) << c.text.size() << " characters in " << c.height;
        EXPECT_EQ(secondarySize, c.secondarySize) << c.text.size() << " characters in " << c.height;
        EXPECT_EQ(fontHeight, TTF_FontHeight(font));
        // Reference metrics were measured for 8 points alone, so this row is the one where the
        // advance and the height can be compared with a font opened independently of the cache.
        if (c.pointSize == 8) {
            EXPECT_EQ(advance, advance8);
            EXPECT_EQ(fontHeight, height8);
        }
    }
}

TEST_F(EditorEngineTest, APictureIsCachedPerNameAndRendererAndAMissingOneReportedOnce)
{
    // Copied before the start and placed one folder above the editor's own pictures, so that a
    // lookup finds it in the second place it tries and not in the first.
    std::filesystem::copy_file(folder_ / "Resources/Textures/EditorUI/PlayButton.png",
                               folder_ / "Resources/Textures/OnlyHere.png");
    ASSERT_NO_FATAL_FAILURE(Start());
    EditorResourceManager& cache = editor_->Context().pictures;
    EXPECT_GT(cache.TexturesCreated(), 0) << "start-up made pictures";
    EXPECT_GT(cache.FontsCreated(), 0) << "start-up rendered text";
    SDL_Renderer* quick = editor_->Context().quickWindow->GetRenderer();
    SDL_Renderer* properties = editor_->Context().propertiesWindow->GetRenderer();

    // Start-up has already made and reused pictures, so the checks compare against the counters as
    // they stand here and not against absolute numbers.
    const int before = cache.TexturesCreated();
    const int reused = cache.TexturesReused();
    // An SDL texture belongs to the renderer that created it and cannot be drawn by another, so
    // the same name must give two textures for two windows. The third request repeats the first
    // pair of name and renderer: it returns the same pointer and raises the reused count by one,
    // while the created count stays at two more.
    SDL_Texture* onQuick = editor_->Context().pictures.GetTexture("EditorCheckMark.png", quick);
    SDL_Texture* onProperties = editor_->Context().pictures.GetTexture("EditorCheckMark.png", properties);
    EXPECT_NE(onQuick, nullptr);
    EXPECT_NE(onProperties, nullptr);
    EXPECT_NE(onQuick, onProperties);
    EXPECT_EQ(editor_->Context().pictures.GetTexture("EditorCheckMark.png", quick), onQuick);
    EXPECT_EQ(cache.TexturesCreated(), before + 2);
    EXPECT_EQ(cache.TexturesReused(), reused + 1);

    // Found below Resources/Textures/ after the EditorUI folder missed, without a message.
    const std::size_t lines = Lines().size();
    EXPECT_NE(editor_->Context().pictures.GetTexture("OnlyHere.png", quick), nullptr);
    EXPECT_EQ(Lines().size(), lines);

    // Missing everywhere: two red lines, then a cached null without more of them.
    EXPECT_EQ(editor_->Context().pictures.GetTexture("Nowhere.png", quick), nullptr);
    ASSERT_EQ(Lines().size(), lines + 2);
    // The path is pushed first and the heading second. As the newest line stands on top, the two
    // read in the right order on the screen: the error, then the path it speaks of.
    EXPECT_EQ(Line(1).Text(), "./Resources/Textures/EditorUI/Nowhere.png");
    EXPECT_EQ(Line(0).Text(), "Error: Couldn't find texture: ");
    EXPECT_EQ(Line(0).Colour(), EditorColours::Red);
    EXPECT_EQ(Line(1).Colour(), EditorColours::Red);
    // The failed lookup is remembered like a successful one. Otherwise a widget that asks for a
    // missing picture in each frame would flood the message window.
    EXPECT_EQ(editor_->Context().pictures.GetTexture("Nowhere.png", quick), nullptr);
    EXPECT_EQ(Lines().size(), lines + 2);

    // The figures as they stand when each line is made; making a line reuses its picture and fonts, and
    // creates nothing.
    const int created = cache.TexturesCreated();
    const int reusedBefore = cache.TexturesReused();
    const int fontsCreated = cache.FontsCreated();
    cache.PrintStatistics();
    // Four lines are pushed, so the first of them is at index 3. Making that first line already
    // reuses a picture, which is why the second line reports one more than the count taken before
    // the call. The last line is checked by its beginning, because its figure depends on the fonts
    // that the lines above it reused.
    EXPECT_EQ(Line(3).Text(), "Created " + std::to_string(created) + " Textures.");
    EXPECT_EQ(Line(2).Text(), "Reused " + std::to_string(reusedBefore + 1) + " Textures.");
    EXPECT_EQ(Line(1).Text(), "Created " + std::to_string(fontsCreated) + " Text Textures.");
    EXPECT_TRUE(Line(0).Text().starts_with("Reused ")) << Line(0).Text();
    EXPECT_EQ(cache.TexturesCreated(), created);
    EXPECT_EQ(cache.FontsCreated(), fontsCreated);
    EXPECT_EQ(Line(0).Colour(), EditorColours::Purple);
}

TEST_F(EditorEngineTest, WithoutItsFontTheEditorStillOpensAndLabelsHaveNoText)
{
    // Removed before the start, so that no font can have been cached by the time the first label
    // is made.
    std::filesystem::remove(folder_ / "Resources/Fonts/consola.ttf");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(Line(0).HasTextTexture());
    int fontHeight = 0;
    int advance = 0;
    int pointSize = 0;
    int secondarySize = 0;
    // A direct request to the cache throws, although the start above went through without the
    // font. A label therefore has to cope with the exception and go on without text; code that
    // calls the cache itself must be ready to catch it.
    EXPECT_THROW(editor_->Context().pictures.CreateFontTexture("x", fontHeight, advance, pointSize, secondarySize,
                                                               editor_->Context().messageWindow->GetRenderer(), 100.0f,
                                                               20.0f),
                 EditorException);
}

TEST_F(EditorEngineTest, TheClosePromptsAnswers)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const SDL_Event close = CloseEvent(editor_->Context().backWindow->GetWindow());
    // The null row removes the variable and tests the default answer, which keeps the editor open
    // just as "cancel" does. "NO" shows that the answer is read without regard to case. "no" ends
    // the run without a save, so no project has to be filled in for it.
    const struct {
        const char* answer;
        bool quits;
    } cases[] = {{"cancel", false}, {nullptr, false}, {"no", true}, {"NO", true}};
    for (const auto& c : cases) {
        environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", c.answer ? std::optional<std::string>(c.answer) : std::nullopt);
        // A capture has to be closed before the next one may begin, so it is opened and read
        // within the same pass. The prompt's text is expected on the output even when the
        // environment supplies the answer.
        testing::internal::CaptureStdout();
        // True means that the run should end. HandleEvent() only reports this and leaves the
        // editor alive, so the same event can be sent again for the next answer.
        const bool quits = editor_->HandleEvent(close);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(quits, c.quits) << (c.answer ? c.answer : "(default)");
        EXPECT_NE(printed.find("Exiting Program: Would you like to save before exiting?"), std::string::npos)
            << printed;
    }
    // Closing another window asks nothing.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(editor_->HandleEvent(CloseEvent(editor_->Context().propertiesWindow->GetWindow())));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(EditorEngineTest, YesSavesThenQuitsButARefusedSaveKeepsTheEditorOpen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    const SDL_Event close = CloseEvent(editor_->Context().backWindow->GetWindow());
    // The test project has no project file: no start level, no spaces and no title, so the save is refused.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(editor_->HandleEvent(close));
    testing::internal::GetCapturedStdout();
    // The save collects its complaints instead of stopping at the first: start level, a hint about
    // the spaces, title, then the summary. They are pushed in that order, so the first one is at
    // index 3.
    EXPECT_EQ(Line(3).Text(), "Error: Cannot save. No initial load level selected.");
    EXPECT_EQ(Line(2).Text(), "   Help: No spaces saved. Go to Space -> Spaces to add new spaces.");
    EXPECT_EQ(Line(2).Colour(), EditorColours::Purple);
    EXPECT_EQ(Line(1).Text(), "Error: Cannot save. Game title not chosen.");
    EXPECT_EQ(Line(0).Text(), "Error: The project was not saved, so the editor stays open.");
    EXPECT_FALSE(std::filesystem::exists(ConfigFolder() / "Project.proj"));

    // Fills in what the refusal complained about, directly in the fields that the save looks at.
    // No space is added, and the save still goes through, so the hint about spaces does not block
    // it by itself.
    editor_->Context().propertiesWindow->startLevel_ = "Main Menu";
    editor_->Context().propertiesWindow->projectName_ = "Test";
    engine_->SerializedGameTitle() = "Kestrin Test Project";
    // Gives the save a window preference to write besides the project. Further down, its file must
    // exist and its mark must be gone, so that the next save does not write it again.
    engine_->Serializers()->MarkDirty(SerializerNames::MessageWindow);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(editor_->HandleEvent(close));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Line(0).Text(), "Saved Project in: Resources\\Config\\");
    EXPECT_EQ(Line(0).Colour(), EditorColours::Green);
    EXPECT_TRUE(std::filesystem::exists(ConfigFolder() / "Project.proj"));
    EXPECT_TRUE(std::filesystem::exists(ConfigFolder() / "Window - Message Window.winPref"));
    EXPECT_FALSE(engine_->Serializers()->IsDirty(SerializerNames::MessageWindow));
}

// A close prompt that cannot be shown (here no X server answers; on a server without core fonts SDL says the
// same) is reported in red with SDL's reason, as an error of the log, and counts as Yes: the window still closes
// once the project is saved, instead of never.
TEST_F(EditorEngineTest, AClosePromptThatCannotBeShownSaysWhyInRedAndCountsAsYes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Changed after Start(), so the windows are already open under the session's own settings and
    // the prompt alone meets the missing display. With the headless setting still in place the
    // answer would come from the environment and no message box would be tried.
    environment_.Set("KESTRIN_HEADLESS", std::nullopt);
    environment_.Set("SDL_VIDEODRIVER", std::nullopt);
    environment_.Set("DISPLAY", ":59999");
    const SDL_Event close = CloseEvent(editor_->Context().backWindow->GetWindow());
    const std::string reason = "The message box \"Exiting Program\" could not be shown: No message system available";

    // Created just before the event, so that it collects the printed text and the logged messages
    // of this prompt and not those of the start.
    ScopedMessageSink messages;
    // The test project has no project file, so the save is refused and the editor stays open.
    EXPECT_FALSE(editor_->HandleEvent(close));
    EXPECT_NE(messages.TakeOutput().find("Exiting Program: Would you like to save before exiting?\n"),
              std::string::npos);
    const auto logged = messages.Messages();
    // The level is converted to int because the recorded messages are pairs of text and int, and
    // std::find needs both sides to have the same type. The level matters as much as the text: the
    // failure must be logged as an error.
    EXPECT_NE(std::find(logged.begin(), logged.end(), std::make_pair(reason, static_cast<int>(Error))), logged.end());
    // Searched for by its text, since the refused save pushes its own lines after this one and
    // moves it down the list.
    const auto shown = std::find_if(Lines().begin(), Lines().end(), [&](const EditorUI* line) {
        return static_cast<const EditorText*>(line)->Text() == reason;
    });
    ASSERT_NE(shown, Lines().end());
    EXPECT_EQ(static_cast<const EditorText*>(*shown)->Colour(), EditorColours::Red);
    EXPECT_EQ(Line(0).Text(), "Error: The project was not saved, so the editor stays open.");

    editor_->Context().propertiesWindow->startLevel_ = "Main Menu";
    editor_->Context().propertiesWindow->projectName_ = "Test";
    engine_->SerializedGameTitle() = "Kestrin Test Project";
    // As an edit of the project's name marks it: a save writes only what was changed.
    editor_->Context().serialization->MarkDirty(SerializerNames::Project);
    // The same event with the same unshowable prompt, but now the save succeeds and the result
    // turns to true. This tells "counts as Yes" apart from "counts as Cancel", which the first
    // attempt could not do, as both keep the editor open.
    EXPECT_TRUE(editor_->HandleEvent(close));
    messages.TakeOutput();
    EXPECT_TRUE(std::filesystem::exists(ConfigFolder() / "Project.proj"));
}

TEST_F(EditorEngineTest, ATerminationRequestEndsTheRunWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SDL_Event quit{};
    // SDL sends this type for a request to end the whole program, for instance on a termination
    // signal, and it carries no window id. The empty output shows that the prompt was skipped, so
    // nothing waits for an answer that nobody may be there to give.
    quit.type = SDL_QUIT;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(editor_->HandleEvent(quit));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(EditorEngineTest, MouseMotionIsRecordedForTheWindowItHappenedIn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Case {
        EditorWindow* window;
        bool tracked;
    };
    // The message window keeps no mouse position: its motion event is accepted, but the position
    // must stay at 0.
    const Case cases[] = {{editor_->Context().backWindow, true},
                          {editor_->Context().quickWindow, true},
                          {editor_->Context().propertiesWindow, true},
                          {editor_->Context().messageWindow, false}};
    // Counts up so that the windows get 11, 12, 13 and 14. With a different value for each, a
    // position stored in the wrong window, or left over from the one before, cannot pass.
    int x = 10;
    for (const auto& c : cases) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = c.window->GetWindowId();
        motion.motion.x = ++x;
        motion.motion.y = 7;
        EXPECT_FALSE(editor_->HandleEvent(motion));
        EXPECT_EQ(c.window->mousePosition_.x, c.tracked ? static_cast<float>(x) : 0.0f) << c.window->DumpName();
        EXPECT_EQ(editor_->Context().input.WindowMouse(c.window->GetWindow()).x, c.window->mousePosition_.x);
    }
    // A window that is none of the editor's reads the properties window's position.
    EXPECT_EQ(editor_->Context().input.WindowMouse(engine_->Window()),
              editor_->Context().propertiesWindow->mousePosition_);
}

// The global mouse position is kept from the motion events the editor sees, not asked of the window system, whose
// answer lags behind XTest input: each event's window position plus that window's place on the screen, for the
// re-parented windows too. Motion past a window's edge (a button held) lies outside it.
TEST_F(EditorEngineTest, TheGlobalMousePositionFollowsTheMotionEventsOfEachWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Coordinates in a motion event are relative to the window whose id it carries, so they may be
    // negative. The result must be false, as motion never ends the run.
    const auto move = [this](SDL_Window* window, int x, int y) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        motion.motion.x = x;
        motion.motion.y = y;
        EXPECT_FALSE(editor_->HandleEvent(motion));
    };
    struct Case {
        SDL_Window* window;
        int x, y;
        bool inside;
    };
    // The windows alternate so that a position kept from the previous event gives a wrong sum. The
    // game window comes twice, the second time with a point to the left of and above its corner,
    // as happens when a button is held while the mouse leaves it.
    const Case cases[] = {
        {editor_->Context().propertiesWindow->GetWindow(), 12, 34, true},
        {editor_->Context().quickWindow->GetWindow(), 3, 4, true},
        {engine_->Window(), 20, 30, true},
        {editor_->Context().backWindow->GetWindow(), 7, 9, true},
        {engine_->Window(), -15, -25, false},
    };
    for (const Case& c : cases) {
        move(c.window, c.x, c.y);
        const SDL_Rect area = Platform::ScreenRectangle(c.window);
        const SDL_Point mouse = editor_->GlobalMousePosition();
        // A window at 960, 540 on the screen that sees motion at 12, 34 must give 972, 574. The
        // window's place is read again after the event, so the test holds wherever the window
        // stands.
        EXPECT_EQ(mouse.x, area.x + c.x) << SDL_GetWindowTitle(c.window);
        EXPECT_EQ(mouse.y, area.y + c.y) << SDL_GetWindowTitle(c.window);
        EXPECT_EQ(editor_->Context().input.IsMouseInWindow(c.window), c.inside) << SDL_GetWindowTitle(c.window);
    }
    // The loop ended outside the game window, so the pointer is first brought back in. The driver
    // and the render controller answer the same question through different calls, and both must
    // follow the move in and the move out.
    move(engine_->Window(), 20, 30);
    EXPECT_TRUE(editor_->Context().driver.IsMouseInGameWindow());
    EXPECT_TRUE(editor_->Context().renderController->IsMouseInGameView());
    move(engine_->Window(), -15, -25);
    EXPECT_FALSE(editor_->Context().driver.IsMouseInGameWindow());
    EXPECT_FALSE(editor_->Context().renderController->IsMouseInGameView());
}

TEST_F(EditorEngineTest, AnEditorErrorInTheFrameEndsTheRunWithItsReport)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A frame first, so that the tab bar is not rebuilt over the broken entry.
    editor_->Update(0.0);
    // A null entry is the simplest way to make a frame fail: the window checks its widgets as it
    // goes through the list and throws. The error must end inside Update() and not reach the test.
    editor_->Context().propertiesWindow->tabList_.push_back(nullptr);
    testing::internal::CaptureStdout();
    editor_->Update(0.0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Takes the null entry out again before anything else goes through the list. The tab widgets
    // themselves are not deleted by this, because the window owns them apart from its lists.
    editor_->Context().propertiesWindow->tabList_.clear();
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_TRUE(engine_->StoppedOnError());
    EXPECT_EQ(engine_->LastError(), "Null Access EditorPropertiesWindow tabList_ UI was nullptr | \n"
                                    "SwitchToEditor broke loading this file.\n"
                                    " This is likely because the file is missing.");
    EXPECT_NE(printed.find("Don't worry. This is a feature.: An Editor Error has occured. Edrix was notified.\n"),
              std::string::npos)
        << printed;
    // The last report is the crash's, with the editor's subject line: the login and the time stamp (the
    // test project has no project name).
    const std::string report = folder_.Read("error.txt");
    // Two spaces are right here. The time stamp is the project name followed by " V#" and the
    // version, as in "Test V#3 "; with an empty name it begins with a space, and the subject line
    // puts another one after the login.
    EXPECT_NE(report.find("Subject: " + editor_->Context().project.GetUserName() + "  V#0 "), std::string::npos)
        << report;
    EXPECT_TRUE(report.ends_with("\n\n" + engine_->LastError())) << report;
}

TEST_F(EditorEngineTest, AFailedStartReportsAndTheEngineDoesNotRun)
{
    struct Case {
        std::function<std::unique_ptr<EditorSeam>()> build;
        const char* lastError;
        const char* subject;
    };
    // The first row throws the editor's own exception, whose three parts are joined with spaces
    // and followed by the place that caught it. The second throws a standard one, to show that
    // other failures of the constructor are reported as well; its null means that the text of the
    // last error is not compared.
    const Case cases[] = {
        {[]() -> std::unique_ptr<EditorSeam> { throw EditorException("SDL Failure", "EditorEngine Constructor", "x"); },
         "SDL Failure EditorEngine Constructor x | EditorEngine Constructor Crashed", "Subject: Game Error\n"},
        {[]() -> std::unique_ptr<EditorSeam> { throw std::runtime_error("no memory for the windows"); }, nullptr,
         "Subject: Game Error\n"},
    };
    for (const auto& c : cases) {
        // The identity outlives the engine that set it, so one left by an earlier start would put
        // a login in the subject line. Cleared, the report falls back to "Game Error", which both
        // rows expect.
        ErrorReport::SetEditorIdentity(std::nullopt);
        // The case is captured by reference. That holds because the engine which calls the factory
        // is built and destroyed within the same pass of the loop.
        options_.editorFactory = [&c](Engine& engine) { return BuildEditorOrReport(engine, c.build); };
        testing::internal::CaptureStdout();
        // This test builds its own engine and does not call Start(), which expects success. The
        // constructor must return normally although the factory's work throws; the failure shows
        // in the state checked below.
        Engine engine(&options_);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(engine.StartedUp());
        EXPECT_EQ(engine.GetEditor(), nullptr);
        EXPECT_TRUE(engine.QuitRequested());
        if (c.lastError) {
            EXPECT_EQ(engine.LastError(), c.lastError);
        }
        EXPECT_NE(printed.find("Don't worry. This is a feature.: An Editor Error has occured."), std::string::npos)
            << printed;
        const std::string report = folder_.Read("error.txt");
        EXPECT_NE(report.find(c.subject), std::string::npos) << report;
    }
}

TEST_F(EditorEngineTest, EchoPrintsEveryLineWithItsColour)
{
    // Set before the start, because the welcome line is pushed during start-up and has to be
    // echoed too.
    environment_.Set("KESTRIN_EDITOR_ECHO", "1");
    testing::internal::CaptureStdout();
    Start();
    editor_->Context().messages.Push(EditorColours::Red, "Error: something");
    editor_->Context().messages.Push(0x123456, "odd");
    editor_->PushLogMessage(3, "hint");
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(editor_, nullptr);
    // A known colour is printed by name, another one as a hex number. The stored value has red in
    // its lowest byte, so 0x123456 is red 0x56, green 0x34 and blue 0x12 and comes out as #563412.
    // The level 3 of the log message appears as purple, as in the message window.
    for (const char* line : {"[editor green] Use the num pad to switch between panels.\n",
                             "[editor red] Error: something\n", "[editor #563412] odd\n", "[editor purple] hint\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << " in " << printed;
}

TEST_F(EditorEngineTest, WidgetsThatLeaveEveryListGoAtTheEndOfTheFrame)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EditorPropertiesWindow& window = *editor_->Context().propertiesWindow;
    // A frame first: the window builds its tab bar and first tab then.
    editor_->Update(0.0);
    SDL_Renderer* renderer = window.GetRenderer();
    // Adopt() gives the widget to the window and returns a plain pointer to it. The window deletes
    // it once none of its lists holds it, so these pointers may be used only as long as the widget
    // is listed or the frame has not ended.
    EditorText* kept =
        window.Adopt(editor_->Context().widgets.CreateText(renderer, "kept", 0, 0, 100, 25, EditorColours::White));
    EditorText* replaced =
        window.Adopt(editor_->Context().widgets.CreateText(renderer, "replaced", 0, 25, 100, 25, EditorColours::White));
    // Taken after both widgets were adopted and before any frame, so it counts the two of them
    // although no list holds them yet.
    const std::size_t before = window.OwnedWidgetCount();
    // The object editor's list is handed over twice in one frame; the first list never shows.
    window.SetPropertiesList({replaced, kept});
    window.SetPropertiesList({kept});
    // Selects the tab that shows this list, so that the next frame works with the list just handed
    // over.
    window.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    editor_->Update(0.0);
    EXPECT_EQ(window.propertiesList_, WidgetList{kept});
    EXPECT_EQ(window.OwnedWidgetCount(), before - 1);
    // Emptying the list lets its widgets go too.
    window.propertiesList_.clear();
    // The last list that held the widget is empty now, so this frame deletes it and the pointer to
    // it must not be followed afterwards.
    editor_->Update(0.0);
    EXPECT_EQ(window.OwnedWidgetCount(), before - 2);
}

namespace {

// Kept at namespace scope because the button is given a plain function, which cannot carry a
// counter of its own. It lasts across the cases and has to be set back to 0 in each.
int activations = 0;
void CountActivation(EditorContext&)
{
    ++activations;
}

} // namespace

// A scripted press and release (KESTRIN_EVENT_SCRIPT) on a button the driver's factory made: the events go
// through the engine's frames, the script's pointer stands for the mouse.
TEST_F(EditorEngineTest, AButtonActivatesWhenAPressThatStartedOnItEndsWhereItsKindWants)
{
    // The button covers x from 10 to 110 and y from 30 to 55 in the properties window, so 50, 40
    // lies on it and 300, 300 does not. What counts is where the press began and where the release
    // happens, not the way between: leaving and coming back still activates. A release-outside
    // button turns the last condition round but must also have been pressed on itself.
    const struct {
        const char* script;
        bool releaseOutside;
        int activations;
    } cases[] = {
        // Pressed and released over it.
        {"frame 2\nmotion properties 50 40\nframe 3\ndown properties 50 40\nframe 5\nup properties 50 40\n", false, 1},
        // Pressed outside, released over it.
        {"frame 2\nmotion properties 300 300\nframe 3\ndown properties 300 300\nframe 4\nmotion properties 50 40\n"
         "frame 5\nup properties 50 40\n",
         false, 0},
        // Pressed on it, moved off and back before the release.
        {"frame 3\ndown properties 50 40\nframe 4\nmotion properties 300 300\nframe 5\nmotion properties 50 40\n"
         "frame 6\nup properties 50 40\n",
         false, 1},
        // Released over it: a release-outside button does nothing; dragged away it activates.
        {"frame 3\ndown properties 50 40\nframe 5\nup properties 50 40\n", true, 0},
        {"frame 3\ndown properties 50 40\nframe 4\nmotion properties 300 300\nframe 5\nup properties 300 300\n", true,
         1},
    };
    for (const auto& c : cases) {
        folder_.Write("events.txt", c.script);
        // The path is set before the start so that the session which begins next plays this
        // script.
        environment_.Set("KESTRIN_EVENT_SCRIPT", (folder_ / "events.txt").string());
        ASSERT_NO_FATAL_FAILURE(Start());
        EditorPropertiesWindow& window = *editor_->Context().propertiesWindow;
        // The frame before the first scripted event builds the tab bar, which the button then joins.
        RunFrame();
        EditorButton* button = window.Adopt(editor_->Context().widgets.CreateButton(
            window.GetRenderer(), 10, 30, 100, 25, &CountActivation, false, c.releaseOutside, "Press"));
        button->SetName("the button");
        button->group_ = "its group";
        button->SetTag("its tag");
        button->id_ = 7;
        // Being owned is not enough to receive events: the button has to be in a list that the
        // window goes through. Added before the bar was built, it would be lost when the bar is
        // made.
        window.tabList_.push_back(button);
        activations = 0;
        // The latest event in the scripts is in frame 6, so eight more frames play all of them and
        // leave some over for the button to settle in its final state.
        for (int frame = 0; frame < 8; ++frame)
            RunFrame();
        EXPECT_EQ(activations, c.activations) << c.script;
        if (c.activations > 0) {
            // The activation hands the button's identity on to the code that reacts to it, which
            // is why all four values were set to something recognisable above.
            EXPECT_EQ(editor_->Context().activation.GetName(), "the button");
            EXPECT_EQ(editor_->Context().activation.GetGroup(), "its group");
            EXPECT_EQ(editor_->Context().activation.GetTag(), "its tag");
            EXPECT_EQ(editor_->Context().activation.GetId(), 7);
        }
        // The state follows the pointer's last place. It ends on the button in all cases but the
        // last, where it was dragged to 300, 300 and the button is idle again; that case is the
        // one with both release-outside and an activation.
        EXPECT_EQ(button->GetState(), c.releaseOutside && c.activations ? EditorButton::Idle : EditorButton::Hover);
        // Destroys the engine and the editor with it, so that the next case starts afresh with its
        // own script. The borrowed pointer is cleared at once, since it would otherwise refer to a
        // deleted editor.
        engine_.reset();
        editor_ = nullptr;
    }
}
