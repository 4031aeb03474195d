#pragma once
// The creation screen of the first scene: the player picks the male or the female character, may
// change skin tone, hair colour and hairstyle, and confirms; the choice is saved and the main game
// loaded. Players of a group without character creation, and players who already made theirs, go
// straight on to the main game.
//
//   choose (both characters, the prompt) -> confirm (the chosen one on the turntable, the confirm
//   panel) <-> customise (the customise panel open); confirm -> finished; confirm -> choose (cancel)
#include <memory>
#include <vector>

#include "platform/events/event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Material;
class RectTransform;
class Transform;
}  // namespace Platform

namespace Velmora {

class CharacterCustomization;
class RotateObject;

// The screen's parts, built by content/character_creation_view.h.
struct CharacterCustomizerView {
    Platform::Ref<CharacterCustomization> maleModel;
    Platform::Ref<CharacterCustomization> femaleModel;
    Platform::Ref<Platform::Button> nextSkinTone;
    Platform::Ref<Platform::Button> prevSkinTone;
    Platform::Ref<Platform::Button> nextHairColor;
    Platform::Ref<Platform::Button> prevHairColor;
    Platform::Ref<Platform::Button> nextHairstyle;
    Platform::Ref<Platform::Button> prevHairstyle;
    Platform::Ref<Platform::Button> confirmButton;
    Platform::Ref<Platform::Button> confirmCustomization;
    Platform::Ref<Platform::Button> cancelButton;
    Platform::Ref<Platform::RectTransform> confirmState;
    Platform::Ref<Platform::RectTransform> customizeState;
    Platform::Ref<Platform::Image> hairColorPreview;
    // Its parent is the camera rig.
    Platform::Ref<Platform::Transform> camTransform;
    Platform::Ref<Platform::Button> maleSelect;
    Platform::Ref<Platform::Button> femaleSelect;
    Platform::Ref<Platform::Button> goToCustomization;
    // On the camera rig: turning the rig about the chosen character turns the character on screen.
    Platform::Ref<RotateObject> rotator;
    Platform::Ref<Platform::GameObject> chooseCharText;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("maleModel", maleModel);
        c.Part("femaleModel", femaleModel);
        c.Part("nextSkinTone", nextSkinTone);
        c.Part("prevSkinTone", prevSkinTone);
        c.Part("nextHairColor", nextHairColor);
        c.Part("prevHairColor", prevHairColor);
        c.Part("nextHairstyle", nextHairstyle);
        c.Part("prevHairstyle", prevHairstyle);
        c.Part("confirmButton", confirmButton);
        c.Part("confirmCustomization", confirmCustomization);
        c.Part("cancelButton", cancelButton);
        c.Part("confirmState", confirmState);
        c.Part("customizeState", customizeState);
        c.Part("hairColorPreview", hairColorPreview);
        c.Part("camTransform", camTransform);
        c.Part("maleSelect", maleSelect);
        c.Part("femaleSelect", femaleSelect);
        c.Part("goToCustomization", goToCustomization);
        c.Part("rotator", rotator);
        c.Part("chooseCharText", chooseCharText);
    }
};

enum class CreationState { Choose, Confirm, Customize, Finished };

class CharacterCustomizer : public Platform::Component {
public:
    // Both characters start every visit of the screen on this skin.
    static constexpr int START_SKIN_INDEX = 8;
    static constexpr float MOVE_SECONDS = 1.0f;
    // How far the character not chosen slides aside.
    static constexpr float SLIDE_AWAY = 10.0f;
    // How far below its place the confirm panel waits, out of view.
    static constexpr float PANEL_DROP = 350.0f;
    static constexpr Platform::Vector3 CAM_FAR_POSITION{0, 3, 5};
    static constexpr Platform::Vector3 CAM_FAR_ANGLES{15, 180, 0};
    static constexpr Platform::Vector3 CAM_NEAR_POSITION{0, 3, 2};
    static constexpr Platform::Vector3 CAM_NEAR_ANGLES{22, 180, 0};
    static constexpr float RIG_HEADING = 180.0f;
    static constexpr float CUSTOMIZE_WIDTH = 280.0f;
    static constexpr float CUSTOMIZE_HEIGHT = 340.0f;
    // The one property the hair is tinted through, here and by the loader in the game, so the colour
    // chosen is the colour shown.
    static constexpr const char* HAIR_COLOR_PROPERTY = "_Color";

    // Authored on the screen.
    std::shared_ptr<Platform::Material> hairMat;
    std::vector<Platform::Color> hairColors;
    int hairColorIndex = 0;

    bool maleModelActive = true;
    Platform::Vector3 maleStartPos;
    Platform::Vector3 femaleStartPos;

    // Before the screen wakes; false, with an error per missing part, unless every part is present.
    bool Bind(const CharacterCustomizerView& parts);
    const CharacterCustomizerView& View() const { return view; }

    void HandleGenderSelect(bool femaleSelected);
    void HandleCancel();
    void HandleGoToCustomization();
    void HandleCustomizationConfirm();
    void FinishCustomization();
    void HandleSkinToneCycle(int v);
    void HandleHairColorCycle(int v);
    void HandleHairstyleCycle(int v);

    CreationState State() const { return state; }
    // A one-second move between states is playing.
    bool Moving() const { return moving; }
    CharacterCustomization* ChosenModel() const;

    // What the last enabled screen published for the game scene: its hair colours and hair material
    // (empty and null before any screen was enabled with this engine).
    static const std::vector<Platform::Color>& HAIR_COLORS();
    static std::shared_ptr<Platform::Material> HAIR_MAT();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TintHair();
    Platform::Routine SelectMove(Platform::Transform& other, Platform::Vector3 otherTo, Platform::Vector3 chosenAt);
    Platform::Routine CancelMove();
    Platform::Routine CustomizeMove(bool opening);
    void SetConfirmPanelY(float y);
    void SetPanelButtonsInteractable(bool interactable);

    CharacterCustomizerView view;
    bool bound = false;
    CreationState state = CreationState::Choose;
    bool moving = false;
    bool panelPlaceRecorded = false;
    float confirmShownY = 0.0f;
    std::vector<Platform::Subscription> hooks;
};

}  // namespace Velmora
