#pragma once
// The player's character in the main scene, seated at the office desk in both setups of the avatar
// assigner: the default character (the male figure as built) and the two created characters, each
// dressed by the creation screen's saved choices. The assigners leave exactly one of them.

namespace Platform {
class Transform;
}

namespace Velmora::Content {

// Paths of the avatar's setups, for tests and tools.
constexpr const char* PLAYER_AVATAR = "PlayerAvatar";
constexpr const char* DEFAULT_CHARACTER = "PlayerAvatar/DefaultCharacter";
constexpr const char* CREATED_CHARACTERS = "PlayerAvatar/CreatedCharacters";
constexpr const char* CREATED_MALE = "PlayerAvatar/CreatedCharacters/Male";
constexpr const char* CREATED_FEMALE = "PlayerAvatar/CreatedCharacters/Female";
// The room's characters are built at this scale, the scale of its furniture.
constexpr float ROOM_FIGURE_SCALE = 1.5f;

// Builds both setups at the desk's chair, hands on the desk's keyboard.
void BuildPlayerAvatars(Platform::Transform& desk);

}  // namespace Velmora::Content
