// The object editor's Transform rows follow the game-view tools: the boxes marked as Transform rows show the
// values the tools report, chosen by the first letter of the member they show, while the object editor is
// the tab shown and an object is selected; nothing else changes.
#include "EditorUI/Editing/DriverEditingHost.h"
#include "EditorUI/EditorException.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorTextInput.h"
#include "support/ObjectEditorSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;
using KestrinTest::ObjectEditorSession;

namespace {

class TransformRowsTest : public ObjectEditorSession {
protected:
    void SetUp() override
    {
        ObjectEditorSession::SetUp();
        editor_->selectedObject_ = MakeObject({});
        translation_ = Box("translation_", 3, true, 0);
        scale_ = Box("scale_", 2, true, 1);
        rotation_ = Box("rotation_", 1, true, 2);
        unmarked_ = Box("translation_", 3, false, 3);
        otherName_ = Box("offset_", 2, true, 4);
        Properties().SetPropertiesList({translation_, scale_, rotation_, unmarked_, otherName_});
        Frame();
    }
    EditorTextInput* Box(const std::string& name, int slots, bool marked, int row)
    {
        auto box = std::make_unique<EditorTextInput>(Renderer(), editor_, slots);
        box->SetPosition(100, 25 * row);
        box->SetSize(300, 25);
        box->SetName(name);
        for (int slot = 0; slot < slots; ++slot)
            box->SetValue(0.0f, slot);
        if (marked)
            box->rowMarker_ = EditorUI::TransformRowMarker;
        return Properties().Adopt(std::move(box));
    }
    static std::vector<std::string> Slots(const EditorTextInput& box)
    {
        std::vector<std::string> texts;
        for (int slot = 0; slot < box.SlotCount(); ++slot)
            texts.push_back(box.GetInputTextFromSlot(slot));
        return texts;
    }
    void Show() { editor_->editingHost_->ShowTransformRows({1.5f, -2.0f, 7.0f}, {3.0f, 0.25f}, 90.0f); }

    EditorTextInput* translation_ = nullptr;
    EditorTextInput* scale_ = nullptr;
    EditorTextInput* rotation_ = nullptr;
    EditorTextInput* unmarked_ = nullptr;
    EditorTextInput* otherName_ = nullptr;
};

TEST_F(TransformRowsTest, TheMarkedRowsShowTheToolsValuesByTheirFirstLetter)
{
    Show();
    EXPECT_EQ(Slots(*translation_), (std::vector<std::string>{"1.5", "-2", "0"})) << "z is not refreshed";
    EXPECT_EQ(Slots(*scale_), (std::vector<std::string>{"3", "0.25"}));
    EXPECT_EQ(Slots(*rotation_), (std::vector<std::string>{"90"}));
    EXPECT_EQ(Slots(*unmarked_), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(Slots(*otherName_), (std::vector<std::string>{"0", "0"}));
}

TEST_F(TransformRowsTest, NothingChangesOnAnotherTabOrWithoutASelection)
{
    Properties().currentTab_ = EditorPropertiesWindow::SpaceTab;
    Show();
    EXPECT_EQ(Slots(*translation_), (std::vector<std::string>{"0", "0", "0"}));
    Properties().currentTab_ = EditorPropertiesWindow::PropertiesTab;
    editor_->selectedObject_ = nullptr;
    Show();
    EXPECT_EQ(Slots(*rotation_), (std::vector<std::string>{"0"}));
}

TEST_F(TransformRowsTest, ANullRowIsReported)
{
    Properties().propertiesList_.insert(Properties().propertiesList_.begin() + 1, nullptr);
    try {
        Show();
        ADD_FAILURE() << "no EditorException";
    } catch (const EditorException& error) {
        EXPECT_EQ(error.Kind(), "Null Access");
        EXPECT_EQ(error.Function(), "UpdatePropertiesTransform");
        EXPECT_EQ(error.Detail(), "UI was nullptr");
    }
    Properties().propertiesList_.erase(Properties().propertiesList_.begin() + 1);
}

} // namespace
