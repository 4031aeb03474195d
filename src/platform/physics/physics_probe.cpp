/*
 * Builds a small scene of bodies in a temporary physics world, steps it a fixed number of times
 * and returns sampled positions and rotations as JSON text. The start values, the step length and
 * the moment of the kick are all constants, so two runs can be compared as strings. The scene
 * hangs under one root object, which is destroyed before the temporary world goes away.
 */
#include "platform/physics/physics_probe.h"

#include <cstdio>
#include <vector>

#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace Platform {
namespace {
// 150 steps recorded every 25 give 6 samples. Each holds 7 numbers for each of 6 bodies, so the
// answer has 252 values.
constexpr int STEPS = 150;
constexpr float STEP = 0.02f;
constexpr int KICK_STEP = 40;
constexpr int RECORD_EVERY = 25;

void Append(std::string& out, float value) {
    // Looks at the last character written to decide on the comma, so the list must already be
    // opened with its bracket.
    char text[32];
    // Nine significant digits read back as the same float.
    std::snprintf(text, sizeof text, "%s\"%.9g\"", out.back() == '[' ? "" : ",", static_cast<double>(value));
    out += text;
}
}  // namespace

std::string RunPhysicsProbe() {
    // Saved before the temporary world exists and put back after it is gone, so the caller's
    // setting survives the run.
    const bool autoSimulation = Physics::autoSimulation;
    std::string out = "{\"steps\":" + std::to_string(STEPS) + ",\"values\":[";
    {
        PhysicsWorld world;  // current while it lasts: what is made below goes into it
        GameObject& root = GameObject::Create("PhysicsProbe");
        GameObject& floor = GameObject::Create("Floor", &root.transform());
        floor.AddComponent<PlaneCollider>().material.friction = 0.5f;
        GameObject& wall = GameObject::Create("Wall", &root.transform());
        wall.transform().SetPosition({0, 1, 3});
        wall.AddComponent<BoxCollider>().size = Vector3(8, 2, 0.5f);

        std::vector<Rigidbody*> bodies;
        auto add = [&](const char* name, Vector3 position, Vector3 euler, bool round, float mass) {
            GameObject& go = GameObject::Create(name, &root.transform());
            go.transform().SetPosition(position);
            go.transform().SetEulerAngles(euler);
            if (round) {
                go.AddComponent<SphereCollider>().material.bounciness = 0.4f;
            } else {
                go.AddComponent<BoxCollider>().size = Vector3(1, 0.5f, 0.8f);
            }
            Rigidbody& body = go.AddComponent<Rigidbody>();
            body.mass = mass;
            // This order is the order of the bodies in every sample, so changing it changes the
            // output.
            bodies.push_back(&body);
            return &body;
        };
        add("Box1", {0, 1, 0}, {0, 15, 0}, false, 1.0f);
        add("Box2", {0.2f, 2.2f, 0.1f}, {10, 40, 5}, false, 2.0f);
        add("Box3", {-0.3f, 3.4f, -0.2f}, {0, 0, 20}, false, 0.5f);
        Rigidbody* ball = add("Ball1", {1.5f, 1.0f, 0}, {}, true, 1.0f);
        add("Ball2", {-1.5f, 4.0f, 0.5f}, {}, true, 3.0f);
        GameObject& capsule = GameObject::Create("Capsule", &root.transform());
        capsule.transform().SetPosition({2.5f, 2.0f, 1.0f});
        capsule.transform().SetEulerAngles({0, 0, 80});
        capsule.AddComponent<CapsuleCollider>().radius = 0.3f;
        Rigidbody& capsuleBody = capsule.AddComponent<Rigidbody>();
        capsuleBody.angularDrag = 0.2f;
        bodies.push_back(&capsuleBody);

        for (int step = 1; step <= STEPS; ++step) {
            // The push comes before step 40 is simulated, so the sample at step 50 is the first to
            // show it.
            if (step == KICK_STEP) ball->AddForce({-6, 3, 2}, ForceMode::Impulse);
            Physics::Simulate(STEP);
            if (step % RECORD_EVERY != 0) continue;
            for (const Rigidbody* body : bodies) {
                const Vector3 p = body->Position();
                const Quaternion q = body->Rotation();
                for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Append(out, v);
            }
        }
        // Done at once and inside the block, while the scene's own world still exists, so no probe
        // objects remain when the function returns.
        DestroyImmediate(root);
    }
    Physics::autoSimulation = autoSimulation;
    out += "]}";
    return out;
}

}  // namespace Platform
