/*
 * Switches a component between enabled and disabled and files its routines under its id.
 * SetEnabled shares enableSignalled_ with GameObject::ApplyActiveState, so whichever sees a change
 * first sends the hook and the other sends nothing.
 */
#include "platform/scene/component.h"

#include "platform/app/engine.h"
#include "platform/log/log.h"

namespace Platform {

Component::~Component() {
    if (Engine::Exists()) Engine::Current().Routines().StopAllOwnedBy(Id());
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag changes; ApplyActiveState reads it when the object wakes.
    if (owner_ == nullptr || !awake_ || destroyPending_) return;
    Engine& engine = Engine::Current();
    engine.NoteMakeUpChange();
    if (enabled && owner_->ActiveInHierarchy() && !enableSignalled_) {
        // Set before the hook runs, so that an OnEnable which calls SetEnabled(false) still gets
        // its matching OnDisable.
        enableSignalled_ = true;
        engine.startsDue_ = true;
        engine.ListHooks(*this);
        OnEnable();
    } else if (!enabled && enableSignalled_) {
        enableSignalled_ = false;
        engine.UnlistHooks(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (owner_ == nullptr || !owner_->ActiveInHierarchy() || destroyPending_) {
        // Deactivation stops routines, so one started on an inactive object would never run.
        Log::Warning("Routine not started: '" + (owner_ ? owner_->Name() : std::string("?")) + "' is inactive.");
        return RoutineHandle{};
    }
    return RoutineHandle{Engine::Current().Routines().Start(std::move(routine), Id())};
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle.IsEmpty()) Engine::Current().Routines().Stop(handle.id);
}

void Component::StopAllRoutines() { Engine::Current().Routines().StopAllOwnedBy(Id()); }

}  // namespace Platform
