/*
 * Tests bursts inside a headless app: the throw's cone and speeds, repeatability under a seed,
 * motion and fading, the particle limit and the quads. Most tests call Emit and then Simulate or
 * AppendGeometry directly; one steps the app to prove that Update drives the same simulation.
 */
#include "platform/render/particle_burst.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/random/random.h"

using namespace Platform;

namespace {

class ParticleBurstTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }

    // The object sits away from the origin, so a burst that ignored its position would show.
    ParticleBurst& Make() {
        GameObject& object = GameObject::Create("Burst");
        object.transform().SetPosition({1, 2, 3});
        return object.AddComponent<ParticleBurst>();
    }

    HeadlessApp app;
};

}  // namespace

TEST_F(ParticleBurstTest, ParticlesLeaveInsideTheConeAtTheirSpeed) {
    struct Case {
        Vector3 euler;  // of the object; the cone follows it
        float cone;
    };
    // Upright, tipped onto its side, every direction, and turned about two axes.
    const Case cases[] = {{{0, 0, 0}, 25}, {{90, 0, 0}, 10}, {{0, 0, 0}, 180}, {{-30, 45, 0}, 60}};
    for (const Case& c : cases) {
        ParticleBurst& burst = Make();
        burst.transform().SetEulerAngles(c.euler);
        burst.coneAngle = c.cone;
        burst.Emit(200);
        ASSERT_EQ(burst.AliveCount(), 200);
        const Vector3 axis = burst.transform().TransformDirection(Vector3::Up());
        float widest = 0;
        for (const Particle& p : burst.Particles()) {
            // Nothing has been simulated yet, so each particle is still at its start.
            EXPECT_TRUE(ApproxEqual(p.position, {1, 2, 3}, 1e-5f));
            const float speed = p.velocity.Magnitude();
            EXPECT_GE(speed, burst.minSpeed - 1e-4f);
            EXPECT_LE(speed, burst.maxSpeed + 1e-4f);
            EXPECT_GE(p.lifetime, burst.minLifetime - 1e-5f);
            EXPECT_LE(p.lifetime, burst.maxLifetime + 1e-5f);
            const float angle = Vector3::Angle(axis, p.velocity);
            EXPECT_LE(angle, c.cone + 0.05f);
            widest = std::max(widest, angle);
        }
        // Even at 180 degrees only about nine in ten directions fall within 144, so 200 draws all
        // missing the outer part is practically impossible.
        EXPECT_GT(widest, c.cone * 0.8f) << "the cone is filled, not just its axis";
        Destroy(burst.gameObject());
    }
}

TEST_F(ParticleBurstTest, TheSameSeedThrowsTheSameBurst) {
    ParticleBurst& burst = Make();
    SeedGameRandom(42);
    burst.Emit(20);
    // A copy, because Clear() empties the vector behind the reference.
    const std::vector<Particle> first = burst.Particles();
    burst.Clear();
    SeedGameRandom(42);
    burst.Emit(20);
    ASSERT_EQ(burst.Particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(burst.Particles()[i].velocity, first[i].velocity);
}

TEST_F(ParticleBurstTest, ParticlesFallShrinkFadeAndDie) {
    ParticleBurst& burst = Make();
    // Equal limits and a zero cone take the chance out of the throw, leaving one path to compare
    // with the formula.
    burst.minLifetime = burst.maxLifetime = 1.0f;
    burst.minSpeed = burst.maxSpeed = 5.0f;
    burst.coneAngle = 0;
    burst.Emit(1);
    const float step = 0.01f;
    for (int i = 0; i < 50; ++i) burst.Simulate(step);
    ASSERT_EQ(burst.AliveCount(), 1);
    const Particle& p = burst.Particles()[0];
    // Thrown straight up at 5 m/s for half a second: 2.5 - g t^2 / 2 above the start, to within the
    // first-order error of stepping.
    EXPECT_NEAR(p.position.y - 2.0f, 5.0f * 0.5f - 0.5f * 9.81f * 0.25f, 0.03f);
    EXPECT_NEAR(p.velocity.y, 5.0f - 9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(burst.SizeOf(p), (burst.startSize + burst.endSize) * 0.5f, 1e-4f);
    EXPECT_NEAR(burst.ColorOf(p).a, 0.5f, 1e-4f);
    // This makes 101 steps or 1.01 s; stopping at exactly 100 would hang on float rounding.
    for (int i = 0; i < 51; ++i) burst.Simulate(step);
    EXPECT_EQ(burst.AliveCount(), 0);
}

TEST_F(ParticleBurstTest, UpdateRunsTheSimulationWithTheFrameTime) {
    ParticleBurst& burst = Make();
    burst.minLifetime = burst.maxLifetime = 0.5f;
    burst.Emit(10);
    // 20 frames are 0.33 s, short of the 0.5 s life; the 12 more below reach 0.53 s.
    app.Step(20);  // a third of a second at 60 frames per second
    EXPECT_EQ(burst.AliveCount(), 10);
    app.Step(12);
    EXPECT_EQ(burst.AliveCount(), 0);
}

TEST_F(ParticleBurstTest, EmittingPastTheLimitDropsTheExtraWithoutGrowing) {
    ParticleBurst& burst = Make();
    burst.maxParticles = 16;
    burst.Emit(10);
    // Read after the first burst, since Emit itself may reserve. The second asks for 20 in total,
    // and four are dropped.
    const size_t capacity = burst.Particles().capacity();
    burst.Emit(10);
    EXPECT_EQ(burst.AliveCount(), 16);
    EXPECT_EQ(burst.Particles().capacity(), capacity);
}

TEST_F(ParticleBurstTest, EachParticleIsAQuadFacingTheCamera) {
    ParticleBurst& burst = Make();
    burst.Emit(3);
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    // With these axes the camera's plane is xy, so a corner's offset has no z and half the size
    // along x and y.
    const Vector3 right(1, 0, 0), up(0, 1, 0);
    burst.AppendGeometry(right, up, vertices, indices);
    ASSERT_EQ(vertices.size(), 12u);
    ASSERT_EQ(indices.size(), 18u);
    for (int i = 0; i < 3; ++i) {
        const Vector3 centre = burst.Particles()[static_cast<size_t>(i)].position;
        const float size = burst.SizeOf(burst.Particles()[static_cast<size_t>(i)]);
        for (int k = 0; k < 4; ++k) {
            const Vector3 d = vertices[static_cast<size_t>(i * 4 + k)].position - centre;
            EXPECT_NEAR(d.z, 0.0f, 1e-6f) << "in the camera's plane";
            EXPECT_NEAR(std::fabs(d.x), size * 0.5f, 1e-5f);
            EXPECT_NEAR(std::fabs(d.y), size * 0.5f, 1e-5f);
        }
    }
    // Three quads of four corners own vertices 0 to 11.
    for (uint32_t i : indices) EXPECT_LT(i, 12u);
}
