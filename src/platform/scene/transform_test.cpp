/*
 * Checks world values, re-parenting, sibling order and cached matrices against results worked out
 * by hand or rebuilt from local values. A fixture gives each test its own headless app, in which
 * GameObject::Create makes the transforms. Reads come between changes, so caches are full when the
 * next change has to make them stale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"

using namespace Platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // Some tests provoke error lines; with echo off they can still be found with Log::Contains.
    void SetUp() override { Log::SetEcho(false); }
    HeadlessApp app;
};
}  // namespace

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    Transform& parent = GameObject::Create("Parent").transform();
    Transform& child = GameObject::Create("Child", &parent).transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then
    // moved by 10 along x.
    ExpectNear(child.Position(), {12, 0, 0});  // forward of a parent turned right, twice as big
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});

    parent.SetLocalPosition({0, 5, 0});  // the cached world matrix of the child follows
    ExpectNear(child.Position(), {2, 5, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B").transform();
    Transform& item = GameObject::Create("Item").transform();
    a.SetPosition({1, 2, 3});
    b.SetPosition({-4, 0, 0});
    b.SetEulerAngles({0, 180, 0});
    item.SetPosition({5, 5, 5});

    item.SetParent(&b, true);
    // Seen from b, which faces backwards at x -4, the offset (9, 5, 5) becomes local (-9, 5, -5).
    ExpectNear(item.Position(), {5, 5, 5});
    const Vector3 localUnderB = item.LocalPosition();
    item.SetParent(&a, false);
    ExpectNear(item.LocalPosition(), localUnderB);
    // a is neither turned nor scaled, so its position simply adds: (1, 2, 3) and (-9, 5, -5) give
    // (-8, 7, -2).
    ExpectNear(item.Position(), a.Position() + localUnderB);

    EXPECT_EQ(a.ChildCount(), 1);
    EXPECT_EQ(b.ChildCount(), 0);
    a.SetParent(&item);  // a cycle: refused
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "own descendant"));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& root = GameObject::Create("Root").transform();
    Transform& first = GameObject::Create("First", &root).transform();
    Transform& second = GameObject::Create("Second", &root).transform();
    first.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0), &second);
    EXPECT_EQ(first.GetSiblingIndex(), 1);
    // Past the end, so it is clamped to the last place: the order goes from Second, First to
    // First, Second.
    second.SetSiblingIndex(5);
    EXPECT_EQ(root.GetChild(1), &second);
    EXPECT_EQ(root.GetChild(9), nullptr);
}

TEST_F(TransformTest, SetUpPointsTheUpAxis) {
    Transform& t = GameObject::Create("Arm").transform();
    t.SetUp(Vector3(1, 0, 0));
    ExpectNear(t.Up(), {1, 0, 0});
}

// Each transform keeps its local matrix apart from its world one, and works its world rotation and
// scale out only when asked: a moved parent reuses the child's local matrix, and the child's own changes (or
// a new parent) build it again.
TEST_F(TransformTest, WorldMatricesFollowEveryChangeAtAnyLevel) {
    Transform& root = GameObject::Create("Root").transform();
    Transform& mid = GameObject::Create("Mid", &root).transform();
    Transform& leaf = GameObject::Create("Leaf", &mid).transform();
    Transform& other = GameObject::Create("Other").transform();
    other.SetLocalPosition({0, -3, 0});
    leaf.SetLocalPosition({1, 0, 0});
    // Recomputes the point from local values alone, leaf to root, so a stale cached matrix shows
    // up as a difference.
    const auto expected = [&] {
        Matrix4x4 m = Matrix4x4::TRS(leaf.LocalPosition(), leaf.LocalRotation(), leaf.LocalScale());
        for (const Transform* t = leaf.Parent(); t != nullptr; t = t->Parent()) {
            m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * m;
        }
        return m.MultiplyPoint3x4({0.5f, 0.25f, 2.0f});
    };
    // The steps run in order on the same tree, each building on the last. After the first, the
    // point (0.5, 0.25, 2) moves by 1 in x and doubles to (3, 0.5, 4).
    const std::function<void()> steps[] = {
        [&] { root.SetLocalScale({2, 2, 2}); },
        [&] { mid.SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
        [&] { leaf.SetLocalScale({1, 3, 1}); },
        [&] { root.SetLocalPosition({5, 0, 0}); },
        [&] { leaf.SetLocalPositionAndRotation({0, 2, 0}, Quaternion::Euler(30, 0, 0)); },
        [&] { mid.SetParent(&other, true); },
        [&] { other.SetLocalScale({0.5f, 0.5f, 0.5f}); },
        [&] { leaf.SetParent(&root, false); },
    };
    const auto expectedRotation = [&] {
        Quaternion q = leaf.LocalRotation();
        for (const Transform* t = leaf.Parent(); t != nullptr; t = t->Parent()) q = t->LocalRotation() * q;
        return q;
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        ExpectNear(leaf.TransformPoint({0.5f, 0.25f, 2.0f}), expected());
        // Asked after the matrix on some steps and before it on others: both stay current.
        if (i % 2 == 0) leaf.LocalToWorldMatrix();
        ExpectNear(leaf.Forward(), expectedRotation() * Vector3::Forward());
        Vector3 scale = leaf.LocalScale();
        for (const Transform* t = leaf.Parent(); t != nullptr; t = t->Parent()) {
            // An axis-by-axis product matches here because the parents' scales are uniform; only
            // leaf gets an uneven one.
            scale = Vector3::Scale(scale, t->LocalScale());
        }
        ExpectNear(leaf.LossyScale(), scale);
        // Stops at the first bad step, since later ones start from its state, and names its index.
        if (HasFailure()) FAIL() << "after step " << i;
    }
}
