#pragma once
// The single instances that outlive every scene of a run, made in the order they depend on each
// other: the service front (everything after it may report), the experiment-group manager with the
// player's group resolved (every flag is read through it) and the player's statistics (which take
// the group's furniture). Each is made only when the current engine has none yet; all are awake when
// this returns, even inside a scene build, and end with the engine. The main scene's content calls
// this first (Content::CreateGameInstances); so does a test that plays without the whole scene.
namespace Velmora {

void CreatePersistentInstances();

}  // namespace Velmora
