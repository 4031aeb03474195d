#pragma once
// A burst of small sprites (coins, sparkles, steam): Emit(count) throws particles from the object's
// position into a cone around its direction; each flies under gravity, shrinks and fades over its
// life, then disappears. Simulated on the CPU every frame with the game's seeded random numbers, so
// a seeded run throws the same burst every time; drawn as quads that face the camera.
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/graphics_device.h"
#include "platform/render/render_registry.h"
#include "platform/scene/component.h"

namespace Platform {

class Texture;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleBurst : public Component {
public:
    Vector3 direction = Vector3::Up();  // in the object's space
    float coneAngle = 25.0f;            // degrees from the direction; 180 throws every way
    float minSpeed = 2.0f;
    float maxSpeed = 4.0f;
    float minLifetime = 0.6f;
    float maxLifetime = 1.0f;
    float startSize = 0.25f;  // world units, across
    float endSize = 0.05f;
    Color startColor{1.0f, 0.86f, 0.35f, 1.0f};
    Color endColor{1.0f, 0.55f, 0.2f, 0.0f};
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Bursts that must play while the game is paused (a reward over a stopped minigame).
    bool useUnscaledTime = false;
    // Emitting beyond this many live particles drops the extra ones; the storage is reserved up
    // front so a burst never allocates mid-play.
    int maxParticles = 256;
    std::shared_ptr<Texture> texture;  // a soft round dot when null

    void Emit(int count);
    void Clear() { particles_.clear(); }
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances every particle by this many seconds (Update does it with the frame time).
    void Simulate(float seconds);

    // Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Appends a quad a particle in the plane of the camera's right and up axes.
    void AppendGeometry(Vector3 cameraRight, Vector3 cameraUp, std::vector<DynamicVertex>& vertices,
                        std::vector<uint32_t>& indices) const;

    // The round, soft-edged sprite particles use unless given a texture.
    static const std::shared_ptr<Texture>& SoftDot();

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderRegistry::Slot registrySlot_;
    std::vector<Particle> particles_;
};

}  // namespace Platform
