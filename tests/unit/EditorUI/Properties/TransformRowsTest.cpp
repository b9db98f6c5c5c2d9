// The object editor's Transform rows follow the selection's Transform: the boxes marked as Transform rows show
// the values the tools report, chosen by the first letter of the member they show, while the object editor is
// the tab shown and an object is selected; nothing else changes. In the running editor they show every change
// of the Transform, whatever made it (keys, a snap, redo), and a slot typed before such a change is not
// written again when the next one is typed.
#include "Core/Transform.h"
#include "EditorUI/DriverEditingHost.h"
#include "EditorUI/MemberEditing/NumberText.h"
#include "EditorUI/MemberEditing/TextMemberStores.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "support/ObjectEditorSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace KestrinEngine;
using KestrinTest::ObjectEditorSession;

namespace {

std::vector<std::string> Slots(const EditorTextInput& box)
{
    std::vector<std::string> texts;
    for (int slot = 0; slot < box.SlotCount(); ++slot)
        texts.push_back(box.GetInputTextFromSlot(slot));
    return texts;
}

class TransformRowsTest : public ObjectEditorSession {
protected:
    void SetUp() override
    {
        ObjectEditorSession::SetUp();
        editor_->Context().selection.Set(MakeObject({}));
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
        auto box = std::make_unique<EditorTextInput>(Renderer(), editor_->Context(), slots);
        box->SetPosition(100, 25 * row);
        box->SetSize(300, 25);
        box->SetName(name);
        for (int slot = 0; slot < slots; ++slot)
            box->SetValue(0.0f, slot);
        if (marked)
            box->rowMarker_ = EditorUI::TransformRowMarker;
        return Properties().Adopt(std::move(box));
    }
    void Show() { editor_->Context().editingHost->ShowTransformRows({1.5f, -2.0f, 7.0f}, {3.0f, 0.25f}, 90.0f); }

    EditorTextInput* translation_ = nullptr;
    EditorTextInput* scale_ = nullptr;
    EditorTextInput* rotation_ = nullptr;
    EditorTextInput* unmarked_ = nullptr;
    EditorTextInput* otherName_ = nullptr;
};

TEST_F(TransformRowsTest, TheMarkedRowsShowTheToolsValuesByTheirFirstLetter)
{
    Show();
    EXPECT_EQ(Slots(*translation_), (std::vector<std::string>{"1.5", "-2", "7"}));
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
    editor_->Context().selection.Set(nullptr);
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

// The selection's Transform section opened in the real object editor, driven by the keys a user presses.
class TransformRowsInTheEditorTest : public ObjectEditorSession {
protected:
    void SetUp() override
    {
        ObjectEditorSession::SetUp();
        object_ = MakeObject({"Sprite"});
        Reset();
    }
    // The object back at (3, 4, 5), 20 x 30, turned by 45 degrees, its Transform rows opened anew.
    void Reset()
    {
        Transform& transform = *object_->GetComponent<Transform>();
        transform.SetTranslation(glm::vec3(3, 4, 5));
        transform.SetScale({20, 30});
        transform.SetRotation(0.785398f);
        OpenTransformRows();
    }
    void OpenTransformRows()
    {
        Open(object_);
        ToggleComponentVariables<Transform>(editor_->Context());
        Frame();
    }
    // The texts the rows would show for the Transform as it is.
    std::vector<std::vector<std::string>> Expected() const
    {
        const Transform& t = *object_->GetComponent<Transform>();
        return {{FormatNumberText(t.translation_.x), FormatNumberText(t.translation_.y),
                 FormatNumberText(t.translation_.z)},
                {FormatNumberText(t.scale_.x), FormatNumberText(t.scale_.y)},
                {FormatNumberText(TransformDegrees(t.rotation_))}};
    }
    std::vector<std::vector<std::string>> Shown() const
    {
        std::vector<std::vector<std::string>> rows;
        for (const char* member : {"translation_", "scale_", "rotation_"}) {
            const EditorTextInput* box = Box("Transform", member);
            rows.push_back(box ? Slots(*box) : std::vector<std::string>{});
        }
        return rows;
    }
    // Clicks into the slot of the row and types the text over what it held.
    void TypeInto(const std::string& member, int slot, const std::string& text)
    {
        const EditorTextInput& box = *Box("Transform", member);
        const float slotWidth = box.Size().x / static_cast<float>(box.SlotCount());
        ClickAt(static_cast<int>(box.Position().x + slotWidth * static_cast<float>(slot)) + 2,
                static_cast<int>(box.Position().y) + 5);
        Key(SDLK_a, KMOD_LCTRL);
        Type(text);
    }

    GameObject* object_ = nullptr;
};

TEST_F(TransformRowsInTheEditorTest, TheRowsShowEveryChangeOfTheTransform)
{
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"arrows",
         [&] {
             Key(SDLK_RIGHT);
             Key(SDLK_UP);
         }},
        {"Ctrl+arrows",
         [&] {
             Key(SDLK_RIGHT, KMOD_LCTRL);
             Key(SDLK_DOWN, KMOD_LCTRL);
         }},
        {"Alt+Up and Alt+Down",
         [&] {
             Key(SDLK_UP, KMOD_LALT);
             Key(SDLK_UP, KMOD_LALT);
             Key(SDLK_DOWN, KMOD_LALT);
         }},
        {"T", [&] { Key(SDLK_t); }},
        {"S", [&] { Key(SDLK_s); }},
        {"redo of S",
         [&] {
             Key(SDLK_s);
             Key(SDLK_z, KMOD_LCTRL);
             OpenTransformRows();
             Key(SDLK_y, KMOD_LCTRL);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        const auto before = Expected();
        c.change();
        EXPECT_NE(Expected(), before) << "the keys changed nothing";
        EXPECT_EQ(Shown(), Expected());
    }
}

// A slot typed before the Transform changed by a key is not written again when the next slot is typed, and a
// number being typed keeps its text while the rows follow the Transform.
TEST_F(TransformRowsInTheEditorTest, ATypedSlotIsNotWrittenAgainAfterAKeyChangedItsMember)
{
    TypeInto("translation_", 2, "5");
    Key(SDLK_UP, KMOD_LALT);
    Key(SDLK_UP, KMOD_LALT);
    TypeInto("translation_", 0, "1.");
    EXPECT_EQ(Box("Transform", "translation_")->GetInputTextFromSlot(0), "1.") << "a number being typed stays";
    EXPECT_EQ(object_->GetComponent<Transform>()->translation_, glm::vec3(1, 4, 7));

    TypeInto("scale_", 0, "30");
    Key(SDLK_RIGHT, KMOD_LCTRL);
    TypeInto("scale_", 1, "25");
    EXPECT_EQ(object_->GetComponent<Transform>()->scale_, glm::vec2(40, 25));
    EXPECT_EQ(Slots(*Box("Transform", "scale_")), (std::vector<std::string>{"40", "25"}));
}

} // namespace
