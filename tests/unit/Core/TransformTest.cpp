// Transform: the cached object-to-world matrix and the operations that change it.
#include "Core/Transform.h"
#include "Core/GameObject.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

using namespace KestrinEngine;

namespace {

// Builds the matrix the slow way as a reference for the cached one. Each glm call multiplies on
// the right, so a point is scaled first, then turned about the z axis, then moved; z is not
// scaled.
glm::mat4 Expected(const glm::vec3& t, float r, const glm::vec2& s)
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t);
    m = glm::rotate(m, r, glm::vec3(0, 0, 1));
    return glm::scale(m, glm::vec3(s.x, s.y, 1.0f));
}

// glm matrices are indexed by column first, so a failure names the column and then the row.
void ExpectMatrixNear(const glm::mat4& a, const glm::mat4& b, const std::string& what)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << what << " [" << c << "][" << r << "]";
}

} // namespace

TEST(Transform, NewTransformIsIdentityAtOriginWithUnitScale)
{
    GameObject object("object");
    // A new GameObject already has a Transform, so none is added here.
    Transform* transform = object.GetComponent<Transform>();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetTranslation(), glm::vec3(0.0f));
    EXPECT_EQ(transform->GetRotation(), 0.0f);
    EXPECT_EQ(transform->GetScale(), glm::vec2(1.0f));
    ExpectMatrixNear(transform->GetMatrix(), glm::mat4(1.0f), "identity");
}

TEST(Transform, EveryChangeRebuildsTheMatrix)
{
    // One operation, and the three values the transform must hold after it.
    struct Case {
        const char* name;
        std::function<void(Transform&)> change;
        glm::vec3 translation;
        float rotation;
        glm::vec2 scale;
    };
    // The starting values differ within each vector, so a setter that writes the wrong component
    // is noticed.
    const glm::vec3 t0(1, 2, 3);
    const glm::vec2 s0(2, 3);
    const float r0 = 0.5f;
    // Each case names all three fields, so a change that spills into another field also fails. The
    // adding operations give 0.5 + 0.25 = 0.75 for Rotate and (2, 3) + (1, 1) = (3, 4) for
    // ScaleBy, where multiplying would have left (2, 3).
    const Case cases[] = {
        {"SetTranslation",
         [](Transform& t) {
             t.SetTranslation({4, 5, 6});
         },
         {4, 5, 6},
         r0,
         s0},
        {"SetX", [](Transform& t) { t.SetX(9); }, {9, 2, 3}, r0, s0},
        {"SetY", [](Transform& t) { t.SetY(9); }, {1, 9, 3}, r0, s0},
        {"SetZ", [](Transform& t) { t.SetZ(9); }, {1, 2, 9}, r0, s0},
        {"Translate",
         [](Transform& t) {
             t.Translate({1, 1, 1});
         },
         {2, 3, 4},
         r0,
         s0},
        {"SetRotation", [](Transform& t) { t.SetRotation(1.0f); }, t0, 1.0f, s0},
        {"Rotate", [](Transform& t) { t.Rotate(0.25f); }, t0, 0.75f, s0},
        {"SetScale",
         [](Transform& t) {
             t.SetScale({5, 6});
         },
         t0,
         r0,
         {5, 6}},
        {"SetScaleX", [](Transform& t) { t.SetScaleX(7); }, t0, r0, {7, 3}},
        {"SetScaleY", [](Transform& t) { t.SetScaleY(7); }, t0, r0, {2, 7}},
        {"ScaleBy adds",
         [](Transform& t) {
             t.ScaleBy({1, 1});
         },
         t0,
         r0,
         {3, 4}},
    };
    for (const Case& c : cases) {
        // A transform works without an owner, and every case gets a new one, so changes do not add
        // up.
        Transform transform(nullptr, t0, r0, s0);
        // This read fills the cache before the change. Without it, an operation that forgets to
        // mark the matrix as out of date would still pass, because the first read would build it
        // anyway.
        ExpectMatrixNear(transform.GetMatrix(), Expected(t0, r0, s0), std::string(c.name) + " before");
        c.change(transform);
        EXPECT_EQ(transform.GetTranslation(), c.translation) << c.name;
        EXPECT_FLOAT_EQ(transform.GetRotation(), c.rotation) << c.name;
        EXPECT_EQ(transform.GetScale(), c.scale) << c.name;
        ExpectMatrixNear(transform.GetMatrix(), Expected(c.translation, c.rotation, c.scale), c.name);
        // The second read has no change before it and must give the same matrix from the cache.
        ExpectMatrixNear(transform.GetMatrix(), Expected(c.translation, c.rotation, c.scale),
                         std::string(c.name) + " cached");
    }
}

TEST(Transform, MatrixScalesThenRotatesThenMoves)
{
    // The point (1, 0) is scaled to (2, 0), turned a quarter to (0, 2) and moved to (10, 2).
    // Turning before scaling would give (10, 1) instead.
    Transform transform(nullptr, {10, 0, 0}, 3.14159265f / 2.0f, {2, 1});
    const glm::vec4 corner = transform.GetMatrix() * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(corner.x, 10.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.0f, 1e-5f);
}

TEST(Transform, ReturnsOfTheAddingOperations)
{
    Transform transform(nullptr, {1, 1, 1}, 0.0f, {2, 3});
    EXPECT_EQ(transform.Translate({1, 2, 3}), glm::vec3(2, 3, 4));
    EXPECT_EQ(transform.GetTranslation(), glm::vec3(2, 3, 4));
    glm::vec2& scale = transform.ScaleBy({1, 1});
    // Comparing addresses shows that ScaleBy returns the stored scale itself and not a copy, so a
    // caller can write through it.
    EXPECT_EQ(&scale, &transform.GetScale());
    float rotation = 0.0f;
    for (int i = 0; i < 3; ++i)
        rotation = transform.Rotate(3.14159265f);
    EXPECT_NEAR(rotation, 3 * 3.14159265f, 1e-5f); // never wrapped
}

TEST(Transform, CopyFromTakesAllThreeFields)
{
    Transform source(nullptr, {1, 2, 3}, 0.5f, {4, 5});
    Transform target(nullptr);
    // Fills the target's cache with the identity matrix, so CopyFrom has to make it stale as well
    // as copy the fields.
    target.GetMatrix();
    target.CopyFrom(source);
    EXPECT_EQ(target.GetTranslation(), source.GetTranslation());
    EXPECT_EQ(target.GetRotation(), source.GetRotation());
    EXPECT_EQ(target.GetScale(), source.GetScale());
    ExpectMatrixNear(target.GetMatrix(), source.GetMatrix(), "copied");
}

// A transform's matrix is built from its own three values alone. The parent is moved, turned and
// scaled, and the child's matrix must still be a plain move by (1, 1, 0).
TEST(Transform, ChildKeepsItsOwnValuesWhenParentMoves)
{
    GameObject space("Space");
    GameObject* parent = space.AddChild(new GameObject("parent"));
    GameObject* child = parent->AddChild(new GameObject("child"));
    child->GetComponent<Transform>()->SetTranslation({1, 1, 0});
    parent->GetComponent<Transform>()->Translate({5, 5, 5});
    parent->GetComponent<Transform>()->Rotate(1.0f);
    parent->GetComponent<Transform>()->SetScale({3, 3});
    ExpectMatrixNear(child->GetComponent<Transform>()->GetMatrix(), Expected({1, 1, 0}, 0, {1, 1}), "child");
}
