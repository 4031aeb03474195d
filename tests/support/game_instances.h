#pragma once
// The game's single instances for a test's engine, made as the main scene's content makes them. A
// test makes its engine (a HeadlessApp) and calls one of these; the engine's end takes the instances,
// and every handler left on a static event, away with it, so there is nothing to tear down.
#include <optional>

#include "content/scenes.h"
#include "data/ab_test_group.h"
#include "platform/app/engine.h"
#include "progression/ab_manager.h"
#include "progression/persistent_instances.h"

namespace Velmora::Testing {

// With a group, the player is a returning one of that group (stored before the manager resolves it);
// without, a new player grouped as the game groups one.
inline void JoinGroup(std::optional<ABTESTGROUP> group) {
    if (group) Platform::Engine::Current().Store().SetString(ABManager::GROUP_ID_KEY, ABGroupName(*group));
}

// The service front, the group manager and the player's statistics: enough for a test that builds
// its own game manager, or none.
inline void CreatePersistentInstances(std::optional<ABTESTGROUP> group = std::nullopt) {
    JoinGroup(group);
    Velmora::CreatePersistentInstances();
}

// Everything the main scene makes, the game manager included (awake when this returns, outside a
// scene build).
inline GameManager& CreateGameInstances(std::optional<ABTESTGROUP> group = std::nullopt) {
    JoinGroup(group);
    return Content::CreateGameInstances();
}

}  // namespace Velmora::Testing
