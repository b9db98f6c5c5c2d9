// Undo and redo of edits, deletions and creations of the level's objects, with real objects.
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/EditorUndoRedoCreate.h"
#include "EditorUI/Editing/EditorUndoRedoDelete.h"
#include "EditorUI/Editing/EditorUndoRedoEdit.h"

#include "Core/Transform.h"
#include "Graphics/Sprite.h"

#include "support/EditingScene.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KestrinEngine;
using KestrinTest::EditingScene;

namespace {

// Runs the undo stack against real objects in a space: tests build objects, record a change, then
// step back and forth and check the objects, the selection and the red lines. A record takes its
// target from host_.selected in SetAction, so the selection is set before that call, and the stack
// owns the record once it is pushed. Deleting only marks an object; EndFrame takes it out of the
// space, so a test that needs it really gone calls both in that order. The tests share the base
// fixture's host_ and space_.
class UndoRedo : public EditingScene {
protected:
    // A move of the object to x, recorded as the tools record a drag.
    void MoveAndRecord(GameObject* object, float x)
    {
        // SetAction reads the target from the selection. With nothing selected it logs a red line
        // and leaves the record at NoObject, so this assignment has to come first.
        host_.selected = object;
        auto edit = std::make_unique<EditorUndoRedoEdit>(host_);
        edit->SetAction();
        // The two snapshots must bracket the change, because undo and redo touch only what differs
        // between them. Moving x from 0 to 10 makes undo write 0 and redo write 10, while y and z
        // are left alone.
        edit->TakeBefore(*object);
        TransformOf(object).translation_.x = x;
        edit->TakeAfter(*object);
        host_.undoStack.Push(std::move(edit), EditorUndoRedoStack::EditKind);
    }

    // A deletion of the object, as the Delete key does it.
    void DeleteAndRecord(GameObject* object)
    {
        host_.selected = object;
        auto record = std::make_unique<EditorUndoRedoDelete>(host_);
        // The record has to capture the object and its children while they still exist, since undo
        // rebuilds them from that snapshot. It therefore comes before Delete.
        record->SetAction();
        host_.undoStack.Push(std::move(record), EditorUndoRedoStack::DeletionKind);
        object->Delete();
        // Clearing the selection keeps the host from holding a pointer to an object that EndFrame
        // is about to destroy. Redoing a deletion is expected to clear it too.
        host_.selected = nullptr;
    }

    // The frame's destruction step.
    void EndFrame() { space_.DestroyMarked(); }

    // Looks only at the direct children of the space, so a nested object is not found and gives
    // null. An object marked for destruction is still found until EndFrame runs. With duplicates
    // the expectation fails and the last match is returned.
    GameObject* OnlyObjectNamed(const std::string& name)
    {
        GameObject* found = nullptr;
        for (GameObject* child : space_.GetChildren()) {
            if (child->GetName() == name) {
                EXPECT_EQ(found, nullptr) << "two objects named " << name;
                found = child;
            }
        }
        return found;
    }

    // The name must exist in the space: the lookup result is passed on without a null check.
    float XOf(const std::string& name) { return TransformOf(OnlyObjectNamed(name)).translation_.x; }
};

TEST_F(UndoRedo, APushAfterAnUndoDiscardsTheUndoneRecord)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    MoveAndRecord(box, 10.0f); // A
    MoveAndRecord(box, 20.0f); // B
    // The address is kept to show later that the very same record A stays in the stack when the
    // push discards B.
    auto* a = &host_.undoStack.At(0);
    host_.undoStack.Undo();
    EXPECT_EQ(TransformOf(box).translation_.x, 10.0f);
    // After the undo, Top is 1 with B above it. The push drops B and puts C in its place, so Size
    // and Top are both 2.
    MoveAndRecord(box, 30.0f); // C

    ASSERT_EQ(host_.undoStack.Size(), 2u);
    EXPECT_EQ(host_.undoStack.Top(), 2);
    EXPECT_EQ(&host_.undoStack.At(0), a);
    EXPECT_EQ(static_cast<EditorUndoRedoEdit&>(host_.undoStack.At(1)).After().translation.x, 30.0f);
    // C is the newest record, so there is nothing to redo. A surviving B would show up here as an
    // x of 20.
    host_.undoStack.Redo();
    EXPECT_EQ(host_.undoStack.Top(), 2);
    EXPECT_EQ(TransformOf(box).translation_.x, 30.0f);
    EXPECT_EQ(host_.undoStack.At(1).Kind(), EditorUndoRedoStack::EditKind);
}

TEST_F(UndoRedo, UndoAndRedoWalkTheHistoryAndStopAtItsEnds)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    // On an empty stack both steps do nothing, and they do it silently: Top stays 0 and no message
    // is logged.
    host_.undoStack.Undo();
    host_.undoStack.Redo();
    EXPECT_EQ(host_.undoStack.Top(), 0);
    EXPECT_TRUE(host_.messages.empty());

    MoveAndRecord(box, 10.0f);
    MoveAndRecord(box, 20.0f);
    // Two records allow two steps, 20 to 10 and 10 to 0. The third undo is past the bottom and
    // must leave x at 0; the redo loop below does the same at the top with 20.
    for (float expected : {10.0f, 0.0f, 0.0f}) {
        host_.undoStack.Undo();
        EXPECT_EQ(TransformOf(box).translation_.x, expected);
    }
    EXPECT_EQ(host_.undoStack.Top(), 0);
    for (float expected : {10.0f, 20.0f, 20.0f}) {
        host_.undoStack.Redo();
        EXPECT_EQ(TransformOf(box).translation_.x, expected);
    }
    EXPECT_EQ(host_.undoStack.Top(), 2);
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(UndoRedo, AnEditRestoresTransformAndTextureAndUndoSelectsButRedoDoesNot)
{
    GameObject* box = AddObject("Box", glm::vec3(1, 2, 3), glm::vec2(4, 5));
    TransformOf(box).rotation_ = 0.5f;
    Sprite* sprite = box->AddComponent<Sprite>();
    sprite->SetTexture("before.png");
    host_.selected = box;
    auto edit = std::make_unique<EditorUndoRedoEdit>(host_);
    edit->SetAction();
    edit->TakeBefore(*box);
    TransformOf(box).translation_ = glm::vec3(7, 8, 9);
    TransformOf(box).SetScale(glm::vec2(10, 11));
    TransformOf(box).rotation_ = 1.5f;
    sprite->SetTexture("after.png");
    edit->TakeAfter(*box);
    host_.undoStack.Push(std::move(edit), EditorUndoRedoStack::EditKind);

    // The selection is emptied before the undo and again before the redo, so what is selected
    // afterwards can only come from the step itself.
    host_.selected = nullptr;
    host_.undoStack.Undo();
    EXPECT_EQ(host_.selected, box);
    EXPECT_EQ(TransformOf(box).translation_, glm::vec3(1, 2, 3));
    EXPECT_EQ(TransformOf(box).scale_, glm::vec2(4, 5));
    EXPECT_EQ(TransformOf(box).rotation_, 0.5f);
    EXPECT_EQ(sprite->textureFileName_, "before.png");

    host_.selected = nullptr;
    host_.undoStack.Redo();
    EXPECT_EQ(host_.selected, nullptr);
    EXPECT_EQ(TransformOf(box).translation_, glm::vec3(7, 8, 9));
    EXPECT_EQ(TransformOf(box).scale_, glm::vec2(10, 11));
    EXPECT_EQ(TransformOf(box).rotation_, 1.5f);
    EXPECT_EQ(sprite->textureFileName_, "after.png");
}

// An edit's undo and redo give back only what the edit changed, coordinate by coordinate: a change the stack
// never recorded (an arrow-key move, a typed number, T) made after it survives both.
TEST_F(UndoRedo, AnEditGivesBackOnlyWhatItChangedAndKeepsWhatItNeverRecorded)
{
    using State = EditorUndoRedoEdit::State;
    // One row of the table: recorded runs between the two snapshots, unrecorded runs after the
    // record is pushed, and the two states are the whole object expected after one undo and then
    // one redo.
    struct Case {
        const char* what;
        std::function<void(Transform&, Sprite&)> recorded;
        std::function<void(Transform&, Sprite&)> unrecorded;
        State afterUndo;
        State afterRedo;
    };
    const auto state = [](glm::vec3 translation, glm::vec2 scale, float rotation, const char* texture) {
        return State{translation, scale, rotation, std::string(texture)};
    };
    // Every case starts at translation (1, 2, 3), scale (4, 5), rotation 0 and the texture "a.png".
    const Case cases[] = {
        {"a rotation, then an arrow move", [](Transform& t, Sprite&) { t.rotation_ = 0.7f; },
         [](Transform& t, Sprite&) { t.translation_.x += 10.0f; }, state({11, 2, 3}, {4, 5}, 0.0f, "a.png"),
         state({11, 2, 3}, {4, 5}, 0.7f, "a.png")},
        {"a move in x and y, then Alt+Up", [](Transform& t, Sprite&) { t.translation_ = glm::vec3(30, 40, 3); },
         [](Transform& t, Sprite&) { t.translation_.z += 1.0f; }, state({1, 2, 4}, {4, 5}, 0.0f, "a.png"),
         state({30, 40, 4}, {4, 5}, 0.0f, "a.png")},
        {"a scale of the width, then a typed height",
         [](Transform& t, Sprite&) {
             // Only the width differs between the snapshots, 4 against 10, while the height is 5
             // in both. Undo then writes the width alone and the later height of 8 survives.
             t.SetScale({10, 5});
         },
         [](Transform& t, Sprite&) {
             // Passing the current width back keeps it at 10, so this unrecorded step changes
             // nothing but the height.
             t.SetScale({t.scale_.x, 8});
         },
         state({1, 2, 3}, {4, 8}, 0.0f, "a.png"), state({1, 2, 3}, {10, 8}, 0.0f, "a.png")},
        {"a snap, then a typed position",
         [](Transform& t, Sprite&) {
             // The snapshots differ in width, 4 to 32, and in rotation, 0 to 0.5. The position is
             // equal in both, so the one set afterwards stays through undo and redo.
             t.SetScale({32, 5});
             t.rotation_ = 0.5f;
         },
         [](Transform& t, Sprite&) { t.translation_ = glm::vec3(100, 200, 3); },
         state({100, 200, 3}, {4, 5}, 0.0f, "a.png"), state({100, 200, 3}, {32, 5}, 0.5f, "a.png")},
        {"a new picture, then T after a turn", [](Transform&, Sprite& s) { s.SetTexture("b.png"); },
         [](Transform& t, Sprite&) { t.rotation_ = 0.25f; }, state({1, 2, 3}, {4, 5}, 0.25f, "a.png"),
         state({1, 2, 3}, {4, 5}, 0.25f, "b.png")},
        {"a move, then another of the same coordinate", [](Transform& t, Sprite&) { t.translation_.x = 30.0f; },
         [](Transform& t, Sprite&) { t.translation_.x = 50.0f; }, state({1, 2, 3}, {4, 5}, 0.0f, "a.png"),
         state({30, 2, 3}, {4, 5}, 0.0f, "a.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = AddObject("Box", glm::vec3(1, 2, 3), glm::vec2(4, 5));
        Sprite& sprite = *box->AddComponent<Sprite>();
        sprite.SetTexture("a.png");
        host_.selected = box;
        auto edit = std::make_unique<EditorUndoRedoEdit>(host_);
        edit->SetAction();
        edit->TakeBefore(*box);
        c.recorded(TransformOf(box), sprite);
        edit->TakeAfter(*box);
        host_.undoStack.Push(std::move(edit), EditorUndoRedoStack::EditKind);
        c.unrecorded(TransformOf(box), sprite);

        // When both changes hit the same coordinate, the record wins. In the last case x goes 1,
        // 30, 50; undo writes 1 and redo writes 30, and the 50 is lost.
        host_.undoStack.Undo();
        EXPECT_EQ(State::Of(*box), c.afterUndo);
        host_.undoStack.Redo();
        EXPECT_EQ(State::Of(*box), c.afterRedo);
        // Each case adds its own Box, so the old one is removed first. Its record stays in the
        // stack below the next case's record, which is the only one that case undoes and redoes.
        box->Delete();
        EndFrame();
    }
}

TEST_F(UndoRedo, ASpriteAddedAfterTheEditKeepsItsTexture)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    MoveAndRecord(box, 10.0f);
    // The object had no sprite when the snapshots were taken, so the record holds no texture
    // change and undo must restore x without touching this one.
    box->AddComponent<Sprite>()->SetTexture("later.png");
    host_.undoStack.Undo();
    EXPECT_EQ(TransformOf(box).translation_.x, 0.0f);
    EXPECT_EQ(box->GetComponent<Sprite>()->textureFileName_, "later.png");
}

TEST_F(UndoRedo, UndoingADeletionBringsTheObjectBackUnderANewIdAndAnEarlierMoveFollowsIt)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    box->AddComponent<Sprite>()->SetTexture("box.png");
    const auto oldId = box->GetID();
    MoveAndRecord(box, 10.0f);
    DeleteAndRecord(box);
    // Without this step the marked Box would still be in the space, and the lookup would find it
    // now and find two after the undo.
    EndFrame();
    EXPECT_EQ(OnlyObjectNamed("Box"), nullptr);

    // The object is rebuilt from the snapshot taken at deletion, so it returns at x 10, after the
    // move, and as a new object with a new id.
    host_.undoStack.Undo();
    GameObject* back = OnlyObjectNamed("Box");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->GetID(), oldId);
    EXPECT_EQ(host_.selected, back);
    EXPECT_EQ(back->GetSpace(), &space_);
    EXPECT_EQ(TransformOf(back).translation_.x, 10.0f);
    ASSERT_NE(back->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(back->GetComponent<Sprite>()->textureFileName_, "box.png");

    // The move was recorded under the old id. This undo works only because bringing the object
    // back also passes its new id to the earlier records.
    host_.undoStack.Undo();
    EXPECT_EQ(TransformOf(back).translation_.x, 0.0f);
    EXPECT_EQ(host_.undoStack.At(0).ObjectId(), back->GetID());
    EXPECT_TRUE(RedLines().empty());

    // Redoing both: the move, then the deletion of the object that came back.
    host_.undoStack.Redo();
    host_.undoStack.Redo();
    EXPECT_TRUE(back->IsMarkedForDestruction());
    EXPECT_EQ(host_.selected, nullptr);
    EndFrame();
    EXPECT_EQ(OnlyObjectNamed("Box"), nullptr);
}

TEST_F(UndoRedo, UndoingADeletionRestoresTheChildrenToo)
{
    GameObject* parent = AddObject("Parent", glm::vec3(0, 0, 0));
    auto* child = parent->AddChild(new GameObject("Child"));
    child->GetComponent<Transform>()->translation_ = glm::vec3(5, 6, 7);
    child->AddChild(new GameObject("Grandchild"));
    DeleteAndRecord(parent);
    EndFrame();
    // The count includes the deleted object itself: Parent, Child and Grandchild make 3.
    ASSERT_EQ(static_cast<const EditorUndoRedoDelete&>(host_.undoStack.At(0)).Snapshot()->ObjectCount(), 3);

    host_.undoStack.Undo();
    GameObject* back = OnlyObjectNamed("Parent");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetChildren().size(), 1u);
    // The child is not a direct child of the space, so it is reached through its parent and not by
    // name.
    GameObject* backChild = back->GetChildren()[0];
    EXPECT_EQ(backChild->GetName(), "Child");
    EXPECT_EQ(backChild->GetSpace(), &space_);
    EXPECT_EQ(TransformOf(backChild).translation_, glm::vec3(5, 6, 7));
    ASSERT_EQ(backChild->GetChildren().size(), 1u);
    EXPECT_EQ(backChild->GetChildren()[0]->GetName(), "Grandchild");
}

TEST_F(UndoRedo, AnEditOfAnObjectGoneByOtherMeansSaysSoOnceAndIsDropped)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    GameObject* other = AddObject("Other", glm::vec3(0, 0, 0));
    MoveAndRecord(other, 5.0f);
    MoveAndRecord(box, 10.0f);
    box->Delete(); // a script, say: no record of it
    EndFrame();

    // A record whose object is missing is removed, taking Size from 2 to 1. The same call does not
    // go on to the next record: Top is 1, so the move of Other is still applied.
    host_.undoStack.Undo();
    EXPECT_EQ(RedLines(), std::vector<std::string>{"Can't undo edit. Couldn't find object!"});
    EXPECT_EQ(host_.undoStack.Size(), 1u);
    EXPECT_EQ(host_.undoStack.Top(), 1);
    host_.undoStack.Undo();
    EXPECT_EQ(XOf("Other"), 0.0f);
    host_.undoStack.Redo();
    // This redo is past the end. If the failed record had been kept, it would run here and log a
    // second red line.
    host_.undoStack.Redo();
    EXPECT_EQ(XOf("Other"), 5.0f);
    EXPECT_EQ(RedLines().size(), 1u);
}

TEST_F(UndoRedo, AnObjectMarkedForDestructionIsAlreadyGone)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    MoveAndRecord(box, 10.0f);
    // EndFrame is left out on purpose: the object can still be read, yet undo must treat it as
    // missing and leave x at 10.
    box->Delete();
    host_.undoStack.Undo();
    EXPECT_EQ(TransformOf(box).translation_.x, 10.0f);
    EXPECT_EQ(RedLines(), std::vector<std::string>{"Can't undo edit. Couldn't find object!"});
}

TEST_F(UndoRedo, AnEditOfANestedObjectCannotBeUndone)
{
    GameObject* parent = AddObject("Parent", glm::vec3(0, 0, 0));
    GameObject* child = parent->AddChild(new GameObject("Child"));
    // Recording a nested object works like any other; only the undo fails to find it, and reports
    // it as it would a vanished object.
    MoveAndRecord(child, 10.0f);
    host_.undoStack.Undo();
    EXPECT_EQ(TransformOf(child).translation_.x, 10.0f);
    EXPECT_EQ(RedLines(), std::vector<std::string>{"Can't undo edit. Couldn't find object!"});
}

TEST_F(UndoRedo, RecordsWithoutTheirObjectSayWhy)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<EditorUndoRedo>(EditingHost&)> make;
        const char* line;
    };
    const Case cases[] = {
        {"edit set", [](EditingHost& h) { return std::make_unique<EditorUndoRedoEdit>(h); },
         "Can't set action! Current object is nullptr!"},
        {"create set", [](EditingHost& h) { return std::make_unique<EditorUndoRedoCreate>(h); },
         "Current object was nullptr in delete Set Action!"},
    };
    for (const Case& c : cases) {
        host_.messages.clear();
        host_.selected = nullptr;
        auto record = c.make(host_);
        record->SetAction();
        EXPECT_EQ(record->ObjectId(), EditorUndoRedo::NoObject) << c.what;
        // The assertion ends the test when nothing was logged, so the index in the next check has
        // an element to read.
        ASSERT_FALSE(RedLines().empty()) << c.what;
        EXPECT_EQ(RedLines()[0], c.line) << c.what;
    }

    const struct {
        const char* what;
        bool isDelete;
        bool undo;
        const char* line;
    } empty[] = {
        {"delete undo", true, true, "obj_ was nullptr while attempting to undo/redo delete"},
        {"delete redo", true, false, "obj_ was nullptr while attempting to undo/redo delete"},
        {"create undo", false, true, "obj_ was nullptr while attempting to undo/redo delete"},
        {"create redo", false, false, "obj_ was nullptr while attempting to redo create!"},
    };
    for (const auto& c : empty) {
        host_.messages.clear();
        host_.selected = nullptr;
        std::unique_ptr<EditorUndoRedo> record;
        if (c.isDelete)
            record = std::make_unique<EditorUndoRedoDelete>(host_);
        else
            record = std::make_unique<EditorUndoRedoCreate>(host_);
        // The record is called directly, without SetAction and without the stack, so the returned
        // outcome itself can be checked. Each case must log exactly one line.
        EXPECT_EQ(c.undo ? record->Undo() : record->Redo(), EditorUndoRedo::Outcome::CannotAct) << c.what;
        EXPECT_EQ(RedLines(), std::vector<std::string>{c.line}) << c.what;
    }
}

TEST_F(UndoRedo, AnUnsetRecordNeverMatchesARealObject)
{
    // The first object id a record could mistake for "unset" if it used a number objects can have.
    if (nextObjectId > 66666)
        GTEST_SKIP() << "the object counter is past 66666 in this process";
    // Forces the next object to take this id. The skip above avoids moving the counter backwards,
    // which could give out ids already used.
    nextObjectId = 66666;
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    ASSERT_EQ(box->GetID(), 66666);

    host_.selected = nullptr;
    auto record = std::make_unique<EditorUndoRedoCreate>(host_);
    record->SetAction();
    host_.undoStack.Push(std::move(record), EditorUndoRedoStack::CreationKind);
    host_.undoStack.Undo();
    EXPECT_FALSE(box->IsMarkedForDestruction());

    // Nor does bringing an object back hand its id to records that never had one.
    auto edit = std::make_unique<EditorUndoRedoEdit>(host_);
    edit->SetAction();
    host_.undoStack.Push(std::move(edit), EditorUndoRedoStack::EditKind);
    // NoObject is passed as the id to replace. Matching it literally would tie every record
    // without a target to the box.
    host_.undoStack.MoveObjectId(EditorUndoRedo::NoObject, box->GetID());
    EXPECT_EQ(host_.undoStack.At(0).ObjectId(), EditorUndoRedo::NoObject);
}

TEST_F(UndoRedo, ACreationIsUndoneAndRedoneFromItsSnapshot)
{
    GameObject* made = AddObject("Dropped Object", glm::vec3(3, 4, 10), glm::vec2(50, 50));
    made->AddComponent<Sprite>()->SetTexture("tree.png");
    host_.selected = made;
    auto record = std::make_unique<EditorUndoRedoCreate>(host_);
    record->SetAction();
    host_.undoStack.Push(std::move(record), EditorUndoRedoStack::CreationKind);
    EXPECT_EQ(host_.undoStack.At(0).Kind(), 0);

    host_.undoStack.Undo();
    EXPECT_TRUE(made->IsMarkedForDestruction());
    EXPECT_EQ(host_.selected, nullptr);
    // The undone object has to leave the space before the redo, or the lookup would find it beside
    // the rebuilt one.
    EndFrame();
    EXPECT_EQ(OnlyObjectNamed("Dropped Object"), nullptr);

    host_.undoStack.Redo();
    GameObject* back = OnlyObjectNamed("Dropped Object");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(host_.selected, back);
    EXPECT_EQ(TransformOf(back).translation_, glm::vec3(3, 4, 10));
    EXPECT_EQ(back->GetComponent<Sprite>()->textureFileName_, "tree.png");
    // Redo builds a new object, so the record must take over its id for a later undo to find it.
    EXPECT_EQ(host_.undoStack.At(0).ObjectId(), back->GetID());
}

TEST_F(UndoRedo, DeletingAnObjectOutsideEverySpaceRecordsNothing)
{
    host_.selected = &cameraObject_;
    EditorUndoRedoDelete record(host_);
    record.SetAction();
    EXPECT_EQ(record.Snapshot(), nullptr);
    EXPECT_EQ(record.ObjectId(), EditorUndoRedo::NoObject);
}

TEST_F(UndoRedo, DroppingTheRecordsOfObjectsKeepsTheOthersInOrderAndTheUndoneOnesUndone)
{
    GameObject* kept = AddObject("Kept", {0, 0, 10});
    GameObject* gone = AddObject("Gone", {0, 0, 10});
    MoveAndRecord(kept, 1);
    MoveAndRecord(gone, 2);
    MoveAndRecord(kept, 3);
    MoveAndRecord(gone, 4);
    MoveAndRecord(kept, 5);
    // The two undos take back the last two moves: kept goes from 5 to 3 and gone from 4 to 2,
    // leaving Top at 3 of 5.
    host_.undoStack.Undo();
    host_.undoStack.Undo();
    ASSERT_EQ(host_.undoStack.Top(), 3);

    // The records at indexes 1 and 3 go. Index 1 lies below Top, so Top falls from 3 to 2; index 3
    // lies above it and does not count.
    host_.undoStack.DropRecordsOf({gone->GetID()});
    ASSERT_EQ(host_.undoStack.Size(), 3u);
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(host_.undoStack.At(index).ObjectId(), kept->GetID());
    // Of the three applied records one was about the dropped object; of the two undone ones, the other.
    EXPECT_EQ(host_.undoStack.Top(), 2);
    host_.undoStack.Redo();
    EXPECT_EQ(TransformOf(kept).translation_.x, 5);
    // The three remaining records walk kept back from 5 to 3, 1 and 0. Gone stays at 2, because no
    // record of it is left to change it.
    host_.undoStack.Undo();
    host_.undoStack.Undo();
    host_.undoStack.Undo();
    EXPECT_EQ(TransformOf(kept).translation_.x, 0);
    EXPECT_EQ(TransformOf(gone).translation_.x, 2);
    EXPECT_TRUE(RedLines().empty());
}

TEST_F(UndoRedo, ClearingForgetsEveryRecord)
{
    GameObject* object = AddObject("Moved", {0, 0, 10});
    MoveAndRecord(object, 1);
    MoveAndRecord(object, 2);
    host_.undoStack.Undo();
    // Clearing drops the applied record and the undone one alike, but leaves the object where it
    // is: x stays at 1, and neither step afterwards moves it.
    host_.undoStack.Clear();
    EXPECT_EQ(host_.undoStack.Size(), 0u);
    EXPECT_EQ(host_.undoStack.Top(), 0);
    host_.undoStack.Undo();
    host_.undoStack.Redo();
    EXPECT_EQ(TransformOf(object).translation_.x, 1);
}

} // namespace
