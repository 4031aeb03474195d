/*
 * Runs the character creation screen as a small state machine: choose a model, confirm it,
 * customise it if wanted, then save and load the game scene. Enabling publishes the hair, then
 * either skips to the game scene or hooks the buttons and resets the screen. Handlers that change
 * state check the current one, set the next, raise moving and start a routine, which animates the
 * change, enables the next buttons and lowers moving. The cycle handlers change the chosen model
 * or the hair at once, and no choice is stored before the final confirm.
 */
#include "character/character_customizer.h"

#include "character/rotate_object.h"
#include "data/save_load_manager.h"
#include "figure/character_customization.h"
#include "platform/app/engine.h"
#include "platform/math/math_util.h"
#include "platform/math/quaternion.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/single_instance.h"
#include "platform/store/key_value_store.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

namespace {

using namespace Platform;

constexpr int MAIN_SCENE = 1;

// The hair the last creation screen published, for the game scene's characters. One per engine, so
// runs that each make an engine (tests, restarts) never see another run's material.
struct PublishedHair : SingleInstance<PublishedHair> {
    // The colours are a copy and the material is shared, so neither depends on the screen's
    // component staying alive.
    std::vector<Color> colors;
    std::shared_ptr<Material> material;
};

KeyValueStore& Store() { return Engine::Current().Store(); }

// The loop of a one-second move: k runs from 0 to 1 over the move's frames and reaches 1 exactly on
// its last, so every tween ends where it should.
float Advance(float& elapsed) {
    // The clamp catches the frame that overshoots: 0.98 s plus a 0.03 s frame is 1.01, which gives
    // exactly 1.
    elapsed += Time::DeltaTime();
    return Clamp01(elapsed / CharacterCustomizer::MOVE_SECONDS);
}

}  // namespace

const std::vector<Color>& CharacterCustomizer::HAIR_COLORS() {
    // Gives the function something lasting to return by reference when no screen has published
    // yet.
    static const std::vector<Color> none;
    const PublishedHair* published = PublishedHair::Find();
    return published != nullptr ? published->colors : none;
}

std::shared_ptr<Material> CharacterCustomizer::HAIR_MAT() {
    const PublishedHair* published = PublishedHair::Find();
    return published != nullptr ? published->material : nullptr;
}

bool CharacterCustomizer::Bind(const CharacterCustomizerView& parts) {
    return BindView("CharacterCustomizer", parts, view, bound);
}

// Callers ask for this only once bound, and still test the result for null.
CharacterCustomization* CharacterCustomizer::ChosenModel() const {
    return maleModelActive ? view.maleModel.Get() : view.femaleModel.Get();
}

void CharacterCustomizer::OnEnable() {
    // Published ahead of the early exit below, because the game scene's loader takes its hair from
    // here even when the screen is skipped.
    PublishedHair* published = PublishedHair::Find();
    if (published == nullptr) published = &PublishedHair::Create();
    published->colors = hairColors;
    published->material = hairMat;

    const bool characterSelect = ABManager::Instance().CurrentABVars().characterSelect;
    // FinishCustomization writes this mark, so a player who has finished once goes straight to the
    // game scene on later starts.
    if (!characterSelect || Store().GetInt(SaveLoadManager::CHARSELECTDONE, 0) == 1) {
        state = CreationState::Finished;
        SceneManager::LoadScene(MAIN_SCENE);
        return;
    }
    // Everything below uses the view's parts without null checks, so it may run only after a
    // successful Bind.
    if (!bound) return;

    // Starting from an empty list keeps one subscription per button; a second one would make a
    // single click step twice.
    hooks.clear();
    hooks.push_back(view.nextSkinTone->onClick.Subscribe([this] { HandleSkinToneCycle(1); }));
    hooks.push_back(view.prevSkinTone->onClick.Subscribe([this] { HandleSkinToneCycle(-1); }));
    hooks.push_back(view.nextHairColor->onClick.Subscribe([this] { HandleHairColorCycle(1); }));
    hooks.push_back(view.prevHairColor->onClick.Subscribe([this] { HandleHairColorCycle(-1); }));
    hooks.push_back(view.nextHairstyle->onClick.Subscribe([this] { HandleHairstyleCycle(1); }));
    hooks.push_back(view.prevHairstyle->onClick.Subscribe([this] { HandleHairstyleCycle(-1); }));
    hooks.push_back(view.femaleSelect->onClick.Subscribe([this] { HandleGenderSelect(true); }));
    hooks.push_back(view.maleSelect->onClick.Subscribe([this] { HandleGenderSelect(false); }));
    hooks.push_back(view.cancelButton->onClick.Subscribe([this] { HandleCancel(); }));
    hooks.push_back(view.confirmButton->onClick.Subscribe([this] { FinishCustomization(); }));
    hooks.push_back(view.goToCustomization->onClick.Subscribe([this] { HandleGoToCustomization(); }));
    hooks.push_back(view.confirmCustomization->onClick.Subscribe([this] { HandleCustomizationConfirm(); }));

    // TintHair indexes the list unchecked, so the start index is forced into range first: with 5
    // colours, 7 becomes 4 and -1 becomes 0.
    if (hairColors.empty()) hairColorIndex = 0;
    else hairColorIndex = std::clamp(hairColorIndex, 0, static_cast<int>(hairColors.size()) - 1);
    TintHair();

    view.cancelButton->SetInteractable(false);
    view.confirmButton->SetInteractable(false);
    view.goToCustomization->SetInteractable(false);
    view.confirmCustomization->SetInteractable(false);
    view.maleSelect->SetInteractable(true);
    view.femaleSelect->SetInteractable(true);
    // CancelMove brings the models back to these places and the rig to the midpoint between them.
    maleStartPos = view.maleModel->transform().Position();
    femaleStartPos = view.femaleModel->transform().Position();
    Transform& rig = *view.camTransform->Parent();
    rig.SetPosition((maleStartPos + femaleStartPos) * 0.5f);
    // Recorded only on the first enable. The panel is lowered just below, so a later reading could
    // take the lowered place for the shown one and sink the panel by another PANEL_DROP.
    if (!panelPlaceRecorded) {
        confirmShownY = view.confirmState->AnchoredPosition().y;
        panelPlaceRecorded = true;
    }
    SetConfirmPanelY(confirmShownY - PANEL_DROP);
    view.customizeState->gameObject().SetActive(false);
    view.rotator->SetEnabled(false);
    view.chooseCharText->SetActive(true);

    // Both models start alike and visible, since an earlier choice may have left one of them
    // inactive.
    for (CharacterCustomization* model : {view.maleModel.Get(), view.femaleModel.Get()}) {
        model->gameObject().SetActive(true);
        model->SetSkin(START_SKIN_INDEX);
        model->SetHairMaterial(hairMat);
    }
    state = CreationState::Choose;
    moving = false;
}

void CharacterCustomizer::OnDisable() {
    hooks.clear();
    // A move lowers the flag only when it runs to its end, so it is lowered here as well; left
    // raised, it would block every state change.
    moving = false;
}

// Recolours the one material that OnEnable gives to both models and publishes, then the preview
// image. The material and the preview are each optional, but hairColorIndex must already be in
// range.
void CharacterCustomizer::TintHair() {
    if (hairColors.empty()) return;
    const Color color = hairColors[static_cast<size_t>(hairColorIndex)];
    if (hairMat) hairMat->SetColor(HAIR_COLOR_PROPERTY, color);
    if (Image* preview = view.hairColorPreview.Get()) preview->SetColor(color);
}

void CharacterCustomizer::SetConfirmPanelY(float y) {
    RectTransform& panel = *view.confirmState;
    panel.SetAnchoredPosition(Vector2(panel.AnchoredPosition().x, y));
}

void CharacterCustomizer::SetPanelButtonsInteractable(bool interactable) {
    view.cancelButton->SetInteractable(interactable);
    view.confirmButton->SetInteractable(interactable);
    view.goToCustomization->SetInteractable(interactable);
}

void CharacterCustomizer::HandleGenderSelect(bool femaleSelected) {
    // The state test drops taps that do not belong to this step, and moving drops those that
    // arrive while a move is still running.
    if (!bound || state != CreationState::Choose || moving) return;
    maleModelActive = !femaleSelected;
    view.maleSelect->SetInteractable(false);
    view.femaleSelect->SetInteractable(false);
    view.rotator->SetEnabled(true);
    view.chooseCharText->SetActive(false);
    Transform& other = femaleSelected ? view.maleModel->transform() : view.femaleModel->transform();
    // On screen the female stands left and the male right: each one not chosen leaves by its own side.
    const Vector3 away = other.Position() + Vector3(femaleSelected ? SLIDE_AWAY : -SLIDE_AWAY, 0, 0);
    const Vector3 chosenAt = femaleSelected ? femaleStartPos : maleStartPos;
    state = CreationState::Confirm;
    // Raised before the routine starts, because the routine itself lowers it when done.
    moving = true;
    StartRoutine(SelectMove(other, away, chosenAt));
}

// Slides the other model out, brings the camera and its rig to the chosen one and raises the
// panel, all from one k with different easings. Half way through, at k = 0.5, the leaving model
// has covered 0.25 of its way, the camera 0.5 and the panel 0.75.
Routine CharacterCustomizer::SelectMove(Transform& other, Vector3 otherTo, Vector3 chosenAt) {
    // The routine lasts many frames, so the leaving model is held by a Ref and tested at each
    // step; if it goes away, the rest of the move carries on.
    Ref<Transform> otherRef = other;
    Transform& rig = *view.camTransform->Parent();
    // Start values are read from where things stand now, so the move begins without a jump
    // wherever the last one ended.
    const Vector3 otherFrom = other.Position();
    const Vector3 rigFrom = rig.Position();
    const Vector3 camFrom = view.camTransform->LocalPosition();
    const Quaternion camRotFrom = view.camTransform->LocalRotation();
    const Quaternion camRotTo = Quaternion::Euler(CAM_NEAR_ANGLES.x, CAM_NEAR_ANGLES.y, CAM_NEAR_ANGLES.z);
    const float panelFrom = view.confirmState->AnchoredPosition().y;
    float elapsed = 0;
    for (float k = 0; k < 1; co_await NextFrame()) {
        k = Advance(elapsed);
        if (otherRef) otherRef->SetPosition(Vector3::LerpUnclamped(otherFrom, otherTo, Easing::Quadratic::In(k)));
        const float inOut = Easing::Quadratic::InOut(k);
        view.camTransform->SetLocalPosition(Vector3::LerpUnclamped(camFrom, CAM_NEAR_POSITION, inOut));
        view.camTransform->SetLocalRotation(Quaternion::Slerp(camRotFrom, camRotTo, inOut));
        // The rig follows the chosen model in x and z only and keeps its own height.
        rig.SetPosition(Vector3::LerpUnclamped(rigFrom, Vector3(chosenAt.x, rigFrom.y, chosenAt.z), inOut));
        SetConfirmPanelY(LerpUnclamped(panelFrom, confirmShownY, Easing::Quadratic::Out(k)));
    }
    // Runs a frame after the step with k = 1, since the loop waits once more before testing k. The
    // model is hidden only after it has slid fully away.
    if (otherRef) otherRef->gameObject().SetActive(false);
    SetPanelButtonsInteractable(true);
    moving = false;
}

void CharacterCustomizer::HandleCancel() {
    if (!bound || state != CreationState::Confirm || moving) return;
    view.rotator->SetEnabled(false);
    // Go-to-customise too: its panel leaves with the others, and a tap on the way must not open it.
    SetPanelButtonsInteractable(false);
    // SelectMove switched the model not chosen off at its end, so both are switched on before the
    // move for it to be seen coming back.
    view.maleModel->gameObject().SetActive(true);
    view.femaleModel->gameObject().SetActive(true);
    state = CreationState::Choose;
    moving = true;
    StartRoutine(CancelMove());
}

// Undoes SelectMove: both models go to their recorded places, the camera returns to its far
// position and the panel drops out of view. The chosen model is moved too, which changes nothing
// if it still stands at its start.
Routine CharacterCustomizer::CancelMove() {
    Transform& male = view.maleModel->transform();
    Transform& female = view.femaleModel->transform();
    Transform& rig = *view.camTransform->Parent();
    const Vector3 maleFrom = male.Position();
    const Vector3 femaleFrom = female.Position();
    const Vector3 rigFrom = rig.Position();
    const Vector3 rigTo = (maleStartPos + femaleStartPos) * 0.5f;
    const Vector3 rigAngles = rig.EulerAngles();
    const float headingFrom = rigAngles.y;
    const Vector3 camFrom = view.camTransform->LocalPosition();
    const Quaternion camRotFrom = view.camTransform->LocalRotation();
    const Quaternion camRotTo = Quaternion::Euler(CAM_FAR_ANGLES.x, CAM_FAR_ANGLES.y, CAM_FAR_ANGLES.z);
    const float panelFrom = view.confirmState->AnchoredPosition().y;
    float elapsed = 0;
    for (float k = 0; k < 1; co_await NextFrame()) {
        k = Advance(elapsed);
        const float out = Easing::Quadratic::Out(k);
        male.SetPosition(Vector3::LerpUnclamped(maleFrom, maleStartPos, out));
        female.SetPosition(Vector3::LerpUnclamped(femaleFrom, femaleStartPos, out));
        const float inOut = Easing::Quadratic::InOut(k);
        rig.SetPosition(Vector3::LerpUnclamped(rigFrom, Vector3(rigTo.x, rigFrom.y, rigTo.z), inOut));
        // Only the heading is turned back to RIG_HEADING; the other two angles keep the values
        // read before the loop.
        rig.SetEulerAngles(Vector3(rigAngles.x, LerpAngle(headingFrom, RIG_HEADING, inOut), rigAngles.z));
        view.camTransform->SetLocalPosition(Vector3::LerpUnclamped(camFrom, CAM_FAR_POSITION, inOut));
        view.camTransform->SetLocalRotation(Quaternion::Slerp(camRotFrom, camRotTo, inOut));
        SetConfirmPanelY(LerpUnclamped(panelFrom, confirmShownY - PANEL_DROP, Easing::Quadratic::In(k)));
    }
    // The choice buttons come back only now, with both models in place, so the next SelectMove
    // starts from a settled screen.
    view.maleSelect->SetInteractable(true);
    view.femaleSelect->SetInteractable(true);
    view.chooseCharText->SetActive(true);
    moving = false;
}

void CharacterCustomizer::HandleGoToCustomization() {
    if (!bound || state != CreationState::Confirm || moving) return;
    SetPanelButtonsInteractable(false);
    view.confirmCustomization->SetInteractable(false);
    // Switched on before the move so that its growth is visible; its confirm button stays off
    // until the panel is fully open.
    view.customizeState->gameObject().SetActive(true);
    state = CreationState::Customize;
    moving = true;
    StartRoutine(CustomizeMove(true));
}

void CharacterCustomizer::HandleCustomizationConfirm() {
    if (!bound || state != CreationState::Customize || moving) return;
    view.confirmCustomization->SetInteractable(false);
    // Returns to Confirm and stores nothing: the changes stay on the model until
    // FinishCustomization saves them, and cancelling is possible again.
    state = CreationState::Confirm;
    moving = true;
    StartRoutine(CustomizeMove(false));
}

// Serves both directions, trading one panel for the other. Opening grows the customise panel to
// CUSTOMIZE_HEIGHT while the confirm panel drops by PANEL_DROP; closing shrinks the first to 0 and
// lifts the second back to confirmShownY.
Routine CharacterCustomizer::CustomizeMove(bool opening) {
    RectTransform& panel = *view.customizeState;
    const float heightFrom = panel.SizeDelta().y;
    const float heightTo = opening ? CUSTOMIZE_HEIGHT : 0.0f;
    const float panelFrom = view.confirmState->AnchoredPosition().y;
    const float panelTo = opening ? confirmShownY - PANEL_DROP : confirmShownY;
    float elapsed = 0;
    for (float k = 0; k < 1; co_await NextFrame()) {
        k = Advance(elapsed);
        const float e = Easing::Exponential::Out(k);
        panel.SetSizeDelta(Vector2(CUSTOMIZE_WIDTH, LerpUnclamped(heightFrom, heightTo, e)));
        SetConfirmPanelY(LerpUnclamped(panelFrom, panelTo, e));
    }
    if (opening) {
        view.confirmCustomization->SetInteractable(true);
    } else {
        SetPanelButtonsInteractable(true);
        // Hidden only after it has shrunk to nothing, or it would vanish at the start of the move.
        panel.gameObject().SetActive(false);
    }
    moving = false;
}

void CharacterCustomizer::HandleSkinToneCycle(int v) {
    CharacterCustomization* model = bound ? ChosenModel() : nullptr;
    if (model == nullptr) return;
    if (v >= 0) model->NextSkin();
    else model->PrevSkin();
    // Set again after each skin change, so the model's hair stays in the shared material that
    // TintHair colours.
    model->SetHairMaterial(hairMat);
}

void CharacterCustomizer::HandleHairColorCycle(int v) {
    if (hairColors.empty()) return;
    const int count = static_cast<int>(hairColors.size());
    // Steps are 1 or -1, so one correction at each end is enough. With 5 colours, 4 + 1 wraps to 0
    // and 0 - 1 wraps to 4.
    hairColorIndex += v;
    if (hairColorIndex >= count) hairColorIndex = 0;
    if (hairColorIndex < 0) hairColorIndex = count - 1;
    TintHair();
}

void CharacterCustomizer::HandleHairstyleCycle(int v) {
    CharacterCustomization* model = bound ? ChosenModel() : nullptr;
    if (model == nullptr) return;
    if (v >= 0) model->NextHairstyle();
    else model->PrevHairstyle();
}

void CharacterCustomizer::FinishCustomization() {
    CharacterCustomization* model = bound ? ChosenModel() : nullptr;
    // Saving is allowed only from a settled Confirm state, so a half-finished move or a second tap
    // cannot store or load anything.
    if (model == nullptr || state != CreationState::Confirm || moving) return;
    KeyValueStore& store = Store();
    store.SetInt(SaveLoadManager::HAIRSTYLE, model->ActiveHairstyleIndex());
    store.SetInt(SaveLoadManager::CHAR_SKINCOLOR, model->ActiveSkinIndex());
    // The stored value runs against the key's name: 0 stands for the male model and 1 for the
    // female.
    store.SetInt(SaveLoadManager::MALE_CHARACTER, maleModelActive ? 0 : 1);
    store.SetInt(SaveLoadManager::HAIRCOLOR, hairColorIndex);
    store.SetInt(SaveLoadManager::CHARSELECTDONE, 1);
    SetPanelButtonsInteractable(false);
    view.rotator->SetEnabled(false);
    state = CreationState::Finished;
    // Comes after the writes above, because the game scene's characters read the saved choices
    // from the store when they start.
    SceneManager::LoadScene(MAIN_SCENE);
}

}  // namespace Velmora
