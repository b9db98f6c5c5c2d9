// The quick bar in the running editor: its widgets for the current kit, the grid of archetype buttons, and
// the ends of drags over "Kit Delete" and over another archetype button.
#include "EditorUI/EditorQuickWindow.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/KitManager.h"
#include "EditorUI/EditorQuickWindowCalls.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorText.h"
#include "Engine.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KestrinEngine {
namespace {

// Drives the quick bar inside a running editor session. SetUp starts the editor and runs one frame
// before each test. The tests then fill the current kit, hand it to the bar and inspect the
// widgets, or imitate a drag: PointAt places the mouse and ReleaseDragOf names the dragged button
// and calls the drop function, which acts on both. The mouse has to be placed before the release.
class EditorQuickWindowTest : public KestrinTest::EditorSession {
protected:
    void SetUp() override
    {
        // This override hides the base version, which therefore has to be called by hand.
        EditorSession::SetUp();
        // A fatal failure inside Start() only returns from Start(); the wrapper makes it end SetUp
        // as well, before a frame is run.
        ASSERT_NO_FATAL_FAILURE(Start());
        RunFrame();
    }

    EditorQuickWindow& Quick() const { return *editor_->Context().quickWindow; }

    // The captions in widget order. Type() decides the cast, and whatever is not a button is
    // treated as a text, so a third kind of widget in the bar would need its own branch.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (EditorUI* widget : Quick().Widgets())
            texts.push_back(widget->Type() == EditorUI::ButtonKind ? static_cast<EditorButton*>(widget)->Text()
                                                                   : static_cast<EditorText*>(widget)->Text());
        return texts;
    }

    // The mouse where the quick bar last saw it, on the middle of the widget.
    void PointAt(const EditorUI& widget) const
    {
        Quick().mousePosition_ = glm::vec3(widget.Position() + widget.Size() * 0.5f, 0.0f);
    }

    // A drag of the archetype button that ends where the mouse is.
    void ReleaseDragOf(const EditorUI& button) const
    {
        editor_->Context().activation.SetName(button.GetName());
        editor_->Context().activation.SetGroup(button.GetGroup());
        CreateObjectDraggedFromQuickWindow(editor_->Context());
    }

    // Returns the first widget of that name, whatever its kind, or null when there is none.
    EditorUI* ButtonNamed(const std::string& name) const
    {
        for (EditorUI* widget : Quick().Widgets())
            if (widget->GetName() == name)
                return widget;
        return nullptr;
    }

    // Owns the archetypes the tests create, since the kit is handed raw pointers. They last until
    // the fixture is destroyed, which is after TearDown. Growth of the vector moves the owners but
    // not the objects, so earlier pointers stay valid.
    std::vector<std::unique_ptr<GameObject>> archetypes_;
};

TEST_F(EditorQuickWindowTest, AFreshEditorShowsTheDefaultKitWithTheSquare)
{
    // Four fixed widgets come first, the kit's name, two arrows and the delete target, so
    // archetype buttons begin at index 4.
    ASSERT_EQ(Quick().Widgets().size(), 5u);
    EXPECT_EQ(Quick().Widgets()[0]->Type(), EditorUI::TextKind);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Default", "<", "Kit Delete", ">", "Square"}));
    EXPECT_EQ(Quick().Widgets()[2]->GetName(), EditorQuickWindow::DeleteTargetName);
    const auto* square = static_cast<EditorButton*>(Quick().Widgets()[4]);
    EXPECT_EQ(square->GetName(), "Square");
    // The group holds the button's place in the grid, as text.
    EXPECT_EQ(square->GetGroup(), "0");
    // An archetype button must report a release beyond its own edges, or a drag could not end
    // elsewhere; the arrow button does not.
    EXPECT_TRUE(square->ReleasesOutside());
    EXPECT_FALSE(static_cast<EditorButton*>(Quick().Widgets()[1])->ReleasesOutside());
    EXPECT_NE(editor_->Context().engine->Archetypes().count("Square"), 0u) << "the square is an archetype";
}

TEST_F(EditorQuickWindowTest, TheEleventhButtonStartsTheSecondRowAndLongNamesAreCut)
{
    editor_->Context().kitManager->CreateKit("Many");
    editor_->Context().kitManager->SetCurrentKit("Many");
    // 31 buttons fill three rows of ten and leave one over.
    for (int i = 0; i < 31; ++i) {
        archetypes_.push_back(std::make_unique<GameObject>("Archetype number " + std::to_string(i)));
        editor_->Context().kitManager->AddArchetypeToCurrentKit(archetypes_.back().get());
    }
    // Handing over the kit rebuilds the widgets at once, without a frame in between.
    Quick().SetCurrentKit(editor_->Context().kitManager->GetCurrentKit());
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(Quick().GetWindow(), &w, &h);
    // Integer division throughout: a width of 1000 gives a margin of 166 and columns of (1000 -
    // 166) / 10 = 83, so the tenth button starts at 9 * 83 + 166 = 913.
    const int margin = w / 6;
    const int column = (w - margin) / 10;
    ASSERT_EQ(Quick().Widgets().size(), 4u + 31u);
    struct Place {
        int index;
        int x;
        int y;
    };
    // Ten buttons make a row, so index 10 is back at the margin, one third down. The top row
    // starts at y 10 instead of 0. Index 30 is expected at the same place as index 20, as rows go
    // no lower than the third. Dividing before doubling matters: a height of 101 gives 66, not 67.
    for (const Place& place :
         {Place{0, margin, 10}, Place{9, 9 * column + margin, 10}, Place{10, margin, h / 3},
          Place{19, 9 * column + margin, h / 3}, Place{20, margin, 2 * (h / 3)}, Place{30, margin, 2 * (h / 3)}}) {
        const EditorUI* button = Quick().Widgets()[4 + static_cast<std::size_t>(place.index)];
        EXPECT_EQ(button->GetGroup(), std::to_string(place.index));
        EXPECT_EQ(button->Position(), glm::vec2(place.x, place.y)) << place.index;
        EXPECT_EQ(button->Size(), glm::vec2(column, h / 3)) << place.index;
        // Only the caption is cut; the name below keeps its full length, as lookups by name need
        // it.
        EXPECT_EQ(static_cast<const EditorButton*>(button)->Text().size(), EditorQuickWindow::ButtonTextLength);
        // Finding the prefix at position 0 leaves open which archetype got which place.
        EXPECT_EQ(button->GetName().rfind("Archetype number ", 0), 0u);
    }
}

TEST_F(EditorQuickWindowTest, ReleasedOverKitDeleteTheArchetypeLeavesTheKitButNeverTheSquare)
{
    archetypes_.push_back(std::make_unique<GameObject>("Oak Tree"));
    editor_->Context().kitManager->AddArchetypeToCurrentKit(archetypes_.back().get());
    Quick().SetCurrentKit(editor_->Context().kitManager->GetCurrentKit());
    EditorUI* deleteTarget = ButtonNamed(EditorQuickWindow::DeleteTargetName);
    // The target is dereferenced next, so a null must stop the test here.
    ASSERT_NE(deleteTarget, nullptr);

    PointAt(*deleteTarget);
    ReleaseDragOf(*ButtonNamed("Square"));
    // The square is dropped on the target in the same way as the tree below, yet stays in the kit.
    EXPECT_EQ(editor_->Context().kitManager->GetCurrentKit()->Archetypes().count("Square"), 1u);

    PointAt(*deleteTarget);
    ReleaseDragOf(*ButtonNamed("Oak Tree"));
    EXPECT_EQ(editor_->Context().kitManager->GetCurrentKit()->Archetypes().count("Oak Tree"), 0u);
    EXPECT_EQ(archetypes_.back()->GetName(), "Oak Tree") << "the archetype itself stays";
    // Removal has to mark the kits as changed.
    EXPECT_TRUE(editor_->Context().serialization->IsDirty(SerializerNames::Kits));
    // The drop changes the kit; the captions are compared after a frame has run.
    RunFrame();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Default", "<", "Kit Delete", ">", "Square"}));
}

TEST_F(EditorQuickWindowTest, ReleasedOverAnotherButtonTheTwoSwapPlaces)
{
    archetypes_.push_back(std::make_unique<GameObject>("Oak Tree"));
    editor_->Context().kitManager->AddArchetypeToCurrentKit(archetypes_.back().get());
    Quick().SetCurrentKit(editor_->Context().kitManager->GetCurrentKit());
    EditorUI* oak = ButtonNamed("Oak Tree");
    EditorUI* square = ButtonNamed("Square");
    ASSERT_TRUE(oak && square);
    // Positions and groups are copied before the drop, because the same two widgets are changed in
    // place and the old values would be lost.
    const glm::vec2 oakPlace = oak->Position();
    const glm::vec2 squarePlace = square->Position();
    const std::string oakGroup = oak->GetGroup();
    const std::string squareGroup = square->GetGroup();

    PointAt(*square);
    ReleaseDragOf(*oak);
    // The pointers from before the drop are still used, so a swap must not recreate the widgets.
    EXPECT_EQ(oak->Position(), squarePlace);
    EXPECT_EQ(square->Position(), oakPlace);
    EXPECT_EQ(oak->GetGroup(), squareGroup);
    EXPECT_EQ(square->GetGroup(), oakGroup);
    // Only places are exchanged; nothing leaves the kit.
    EXPECT_EQ(editor_->Context().kitManager->GetCurrentKit()->Archetypes().size(), 2u) << "the kit keeps both";
}

} // namespace
} // namespace KestrinEngine
