/*
 * Throws, moves and draws short-lived particles. Emit fills particles_ with world-space positions
 * and velocities, Update ages and moves them through Simulate, and AppendGeometry turns the
 * survivors into quads for given camera axes. The registry lists the burst only while it is
 * enabled.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/random/random.h"
#include "platform/render/render_registry.h"
#include "platform/render/texture.h"
#include "platform/time/time.h"

namespace Platform {
namespace {

// Any unit vector at right angles to axis.
Vector3 Perpendicular(Vector3 axis) {
    // An axis close to up would make the cross product with up nearly vanish, so right takes over
    // there.
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    return Vector3::Cross(axis, helper).Normalized();
}

}  // namespace

void ParticleBurst::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleBurst::Emit(int count) {
    // A negative limit would turn into a huge size_t, so it counts as zero.
    const size_t limit = static_cast<size_t>(std::max(0, maxParticles));
    // maxParticles may have been raised since Awake.
    if (particles_.capacity() < limit) particles_.reserve(limit);
    const Vector3 origin = transform().Position();
    Vector3 axis = transform().TransformDirection(direction).Normalized();
    // Without a length there is no axis to build the cone on, so up stands in.
    if (axis.SqrMagnitude() == 0.0f) axis = Vector3::Up();
    const Vector3 u = Perpendicular(axis);
    const Vector3 v = Vector3::Cross(axis, u);
    // 25 degrees gives about 0.906, so cosines are drawn from 0.906 to 1; 180 gives -1, the whole
    // sphere.
    const float cosCone = std::cos(Clamp(coneAngle, 0.0f, 180.0f) * Deg2Rad);

    Random& random = GameRandom();
    for (int i = 0; i < count; ++i) {
        // Uniform over the cone's cap of the unit sphere: the cosine of the angle is uniform.
        const float cosTheta = random.Range(cosCone, 1.0f);
        // Rounding could push the difference just below zero, and the root would be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random.Range(0.0f, 2.0f * PI);
        const Vector3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
        const float speed = random.Range(minSpeed, maxSpeed);
        // The floor keeps age / lifetime from dividing by zero.
        const float lifetime = std::max(0.001f, random.Range(minLifetime, maxLifetime));
        // A dropped particle still drew its numbers, so a full burst leaves the generator where a roomy one
        // would.
        if (particles_.size() >= limit) continue;
        particles_.push_back({origin, dir * speed, 0.0f, lifetime});
    }
}

// Compacts in place: survivors slide down over the dead in their old order, and alive never passes
// i, so no unread particle is overwritten.
void ParticleBurst::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        // Velocity changes first and the move uses the new value: 5 m/s upwards with a 0.01 s step
        // becomes 4.9019 and rises 0.049 m.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        particles_[alive++] = p;
    }
    particles_.resize(alive);
}

float ParticleBurst::SizeOf(const Particle& p) const {
    return Lerp(startSize, endSize, p.age / p.lifetime);
}

Color ParticleBurst::ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, p.age / p.lifetime);
}

void ParticleBurst::AppendGeometry(Vector3 cameraRight, Vector3 cameraUp,
                                   std::vector<DynamicVertex>& vertices,
                                   std::vector<uint32_t>& indices) const {
    for (const Particle& p : particles_) {
        const float half = 0.5f * SizeOf(p);
        const Vector3 r = cameraRight * half, up = cameraUp * half;
        const Color32 c = ToColor32(ColorOf(p));
        // Indices count from what the buffer already holds, so bursts can share one: after 8
        // vertices the quad is 8, 9, 10, 10, 11, 8.
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        vertices.push_back({p.position - r - up, c, {0, 0}});
        vertices.push_back({p.position - r + up, c, {0, 1}});
        vertices.push_back({p.position + r + up, c, {1, 1}});
        vertices.push_back({p.position + r - up, c, {1, 0}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
}

void ParticleBurst::Update() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleBurst::OnEnable() {
    RenderRegistry::ParticleBursts().Add(this, registrySlot_);
}
void ParticleBurst::OnDisable() {
    RenderRegistry::ParticleBursts().Remove(registrySlot_);
}

const std::shared_ptr<Texture>& ParticleBurst::SoftDot() {
    // Built on the first call and shared by all later ones.
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int SIZE = 32;
        auto t = std::make_shared<Texture>(SIZE, SIZE, Color32{255, 255, 255, 0});
        t->name = "SoftDot";
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Samples pixel centres, so x = 0 maps to -0.969 and x = 31 to 0.969, keeping the
                // dot symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // A solid middle with a smooth falloff to the rim, so small dots still look round.
                const float a = Clamp01((1.0f - r) / 0.45f);
                // Smoothstep alpha: opaque up to r = 0.55, about 128 at 0.775 and zero from 1
                // outwards; adding 0.5 rounds to nearest.
                t->SetPixel(
                    x, y, Color32{255, 255, 255, static_cast<uint8_t>(a * a * (3 - 2 * a) * 255.0f + 0.5f)});
            }
        }
        return t;
    }();
    return dot;
}

}  // namespace Platform
