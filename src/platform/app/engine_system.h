#pragma once
// A part of the engine that runs at fixed points of the frame (physics, interface, renderer).
// Systems are registered with the engine by the backend that provides them.

namespace Platform {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After input is read, before any component updates.
    virtual void BeginFrame() {}
    // Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After LateUpdate and physics: interface layout and pointer events.
    virtual void Interface() {}
    // Drawing the frame.
    virtual void Render() {}
    // After destroyed objects are gone and before the store commits.
    virtual void EndFrame() {}
};

}  // namespace Platform
