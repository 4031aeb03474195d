#pragma once
// The first scene: the creation stage (a round studio with a platform under each character, the
// camera rig and the light), both characters side by side, and the creation canvas with the prompt,
// the choice buttons under the characters, the confirm panel and the customise panel. The screen's
// component forwards to the main game when the player has nothing to create.

namespace Velmora {
class CharacterCustomizer;
}

namespace Velmora::Content {

// Paths of the screen's parts, for tests and tools.
constexpr const char* CHARACTER_CANVAS = "CharacterCanvas";
constexpr const char* CHOOSE_PROMPT = "CharacterCanvas/Choose";
constexpr const char* SELECT_FEMALE = "CharacterCanvas/Choose/Female";
constexpr const char* SELECT_MALE = "CharacterCanvas/Choose/Male";
constexpr const char* CONFIRM_PANEL = "CharacterCanvas/ConfirmPanel";
constexpr const char* CONFIRM_BUTTON = "CharacterCanvas/ConfirmPanel/Confirm";
constexpr const char* CUSTOMIZE_BUTTON = "CharacterCanvas/ConfirmPanel/Customize";
constexpr const char* CANCEL_BUTTON = "CharacterCanvas/ConfirmPanel/Cancel";
constexpr const char* CUSTOMIZE_PANEL = "CharacterCanvas/CustomizePanel";
constexpr const char* SKIN_PREV = "CharacterCanvas/CustomizePanel/SkinTone/Prev";
constexpr const char* SKIN_NEXT = "CharacterCanvas/CustomizePanel/SkinTone/Next";
constexpr const char* HAIR_COLOR_PREV = "CharacterCanvas/CustomizePanel/HairColor/Prev";
constexpr const char* HAIR_COLOR_NEXT = "CharacterCanvas/CustomizePanel/HairColor/Next";
constexpr const char* HAIR_COLOR_PREVIEW = "CharacterCanvas/CustomizePanel/HairColor/Preview";
constexpr const char* HAIRSTYLE_PREV = "CharacterCanvas/CustomizePanel/Hairstyle/Prev";
constexpr const char* HAIRSTYLE_NEXT = "CharacterCanvas/CustomizePanel/Hairstyle/Next";
constexpr const char* CUSTOMIZE_DONE = "CharacterCanvas/CustomizePanel/Done";
constexpr const char* CREATION_SCREEN = "CharacterCreation";
constexpr const char* STAGE_MALE = "Stage/Male";
constexpr const char* STAGE_FEMALE = "Stage/Female";

// The whole first scene; returns its screen component.
CharacterCustomizer& BuildCharacterCreation();

}  // namespace Velmora::Content
