/*
 * Checks the ribbon geometry by reading the generated vertices and indices directly, without
 * drawing anything. The tests rely on the vertex layout: point i fills entries 2i and 2i + 1, one
 * on each side of the line. They cover facing, blending along the length, local space with loops,
 * and out-of-range access.
 */
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"

using namespace Platform;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own app and empty
// buffers.
class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    LineRenderer& Make() { return GameObject::Create("Line").AddComponent<LineRenderer>(); }
    HeadlessApp app;
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace

TEST_F(LineRendererTest, ARibbonOfTheGivenWidthTurnsTowardsTheCamera) {
    LineRenderer& line = Make();
    line.positions = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    line.SetWidth(0.5f);
    struct Case {
        Vector3 camera;
        Vector3 across;  // the direction the ribbon must span
    };
    // The line runs along x. A camera in front of it looks along z, so the ribbon must span y; a
    // camera above looks down, so it must span z.
    const Case cases[] = {{{2, 0, -10}, {0, 1, 0}}, {{2, 10, 0}, {0, 0, 1}}};
    for (const Case& c : cases) {
        // AppendGeometry adds to what is there, so the second case needs empty buffers for its
        // counts to hold.
        vertices.clear();
        indices.clear();
        line.AppendGeometry(c.camera, Vector3::Forward(), false, vertices, indices);
        ASSERT_EQ(vertices.size(), 6u);
        ASSERT_EQ(indices.size(), 12u);
        for (int i = 0; i < 3; ++i) {
            const Vector3 a = vertices[static_cast<size_t>(2 * i)].position;
            const Vector3 b = vertices[static_cast<size_t>(2 * i + 1)].position;
            EXPECT_NEAR((b - a).Magnitude(), 0.5f, 1e-5f);
            // The absolute value accepts either side as first, since only the axis matters here.
            EXPECT_NEAR(std::fabs(Vector3::Dot((b - a).Normalized(), c.across)), 1.0f, 1e-4f);
            // The middle of each pair must lie on the point itself, which shows that the width is
            // split evenly.
            EXPECT_TRUE(ApproxEqual((a + b) * 0.5f, line.positions[static_cast<size_t>(i)], 1e-5f));
        }
    }
}

TEST_F(LineRendererTest, WidthAndColourBlendAlongTheLength) {
    LineRenderer& line = Make();
    line.positions = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};  // the middle point is a quarter of the way
    line.startWidth = 1.0f;
    line.endWidth = 0.0f;
    line.startColor = Color::Black();
    line.endColor = Color::White();
    // Orthographic, so the forward axis decides the facing and the camera position plays no part.
    line.AppendGeometry({0, 0, -5}, Vector3::Forward(), true, vertices, indices);
    ASSERT_EQ(vertices.size(), 6u);
    // The middle point lies 1 along a length of 4, so t is 0.25 and the width is 1 - 0.25 = 0.75.
    EXPECT_NEAR((vertices[3].position - vertices[2].position).Magnitude(), 0.75f, 1e-5f);
    EXPECT_EQ(vertices[2].color.r, ToColor32(Color(0.25f, 0.25f, 0.25f)).r);
    EXPECT_NEAR(vertices[2].uv.x, 0.25f, 1e-6f);
    // At the far end the width has reached 0, so both vertices meet.
    EXPECT_NEAR((vertices[5].position - vertices[4].position).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndLoopsClose) {
    LineRenderer& line = Make();
    line.useWorldSpace = false;
    line.loop = true;
    line.transform().SetPosition({10, 0, 0});
    line.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line.AppendGeometry({10, 0, -5}, Vector3::Forward(), false, vertices, indices);
    ASSERT_EQ(vertices.size(), 8u) << "the first point repeats at the end";
    // Three points closed into a loop give 4 pairs and 3 segments of 6 indices, hence 18.
    EXPECT_EQ(indices.size(), 18u);
    // The local origin lands at x = 10, the object's position.
    EXPECT_NEAR((vertices[0].position + vertices[1].position).x * 0.5f, 10.0f, 1e-5f);
    EXPECT_TRUE(ApproxEqual(vertices[6].position, vertices[0].position, 1e-5f));

    vertices.clear();
    indices.clear();
    // The loop flag is still on, so this also shows that closing a single point makes no segment.
    line.positions.resize(1);
    line.AppendGeometry({0, 0, -5}, Vector3::Forward(), false, vertices, indices);
    EXPECT_TRUE(vertices.empty()) << "a single point draws nothing";
}

TEST_F(LineRendererTest, PositionAccessorsStayInRange) {
    LineRenderer& line = Make();
    line.SetPositionCount(2);
    line.SetPosition(1, {3, 4, 5});
    // Out of range, so it must neither write nor grow the list.
    line.SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vector3(3, 4, 5));
    EXPECT_EQ(line.GetPosition(7), Vector3::Zero());
    // A negative count is clamped to 0.
    line.SetPositionCount(-3);
    EXPECT_EQ(line.PositionCount(), 0);
}
