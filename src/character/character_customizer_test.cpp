/*
 * Runs the creation screen, and separately the turning component, inside a headless engine and
 * checks states, positions, buttons, saved values and log warnings. The fixture makes a fresh
 * engine joined to a group with character creation; tests then load the first scene, call the
 * screen's handlers directly and let engine time pass so a move can end before the settled state
 * is checked. Values an earlier session would have left go into the store before the scene loads,
 * because building the screen already reads them. Published hair is static to the screen class, so
 * two tests replace the engine itself.
 */
#include "character/character_customizer.h"

#include <gtest/gtest.h>

#include <memory>

#include "character/character_creation_data.h"
#include "character/rotate_object.h"
#include "content/character_creation_view.h"
#include "content/player_avatar_view.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "data/save_load_manager.h"
#include "figure/character_customization.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// The creation screen of the first scene for a new player of the live idle group, driven through its
// actions (the scenario test taps it).
class CharacterCustomizerTest : public ::testing::Test {
protected:
    // The log is cleared first so that warnings looked for later come from this test. The group is
    // joined once the engine exists and before a scene loads, since building the screen asks the
    // group's variables whether to set up a stage at all.
    CharacterCustomizerTest() {
        Log::SetEcho(false);
        Log::Clear();
        app = std::make_unique<HeadlessApp>();
        Testing::JoinGroup(ABTESTGROUP::TESTE_CONTROL);
    }
    ~CharacterCustomizerTest() override { app.reset(); }

    // The frame stepped here matters: a screen with nothing to create has moved on to the main
    // game by then, so the scene check catches a wrong group or a leftover done flag.
    CharacterCustomizer& Open() {
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(1);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, Content::FIRST_SCENE);
        return *GameObject::FindByPath(Content::CREATION_SCREEN)->GetComponent<CharacterCustomizer>();
    }
    // Plays 1.1 seconds for a one-second move, so the move's last step has run before the checks.
    void RunMove() { app->RunSeconds(CharacterCustomizer::MOVE_SECONDS + 0.1); }
    // Looked up through the current app on each call, so it stays right after a test swaps the
    // engine.
    KeyValueStore& Store() { return app->GetEngine().Store(); }

    std::unique_ptr<HeadlessApp> app;
};

TEST_F(CharacterCustomizerTest, OpensOnTheChoiceWithBothCharactersOnTheStartingSkin) {
    CharacterCustomizer& screen = Open();
    const CharacterCustomizerView& v = screen.View();
    EXPECT_EQ(screen.State(), CreationState::Choose);
    EXPECT_EQ(v.maleModel->ActiveSkinIndex(), CharacterCustomizer::START_SKIN_INDEX);
    EXPECT_EQ(v.femaleModel->ActiveSkinIndex(), CharacterCustomizer::START_SKIN_INDEX);
    // Both characters wear the very material the screen tints, so a single colour change reaches
    // both.
    EXPECT_EQ(v.maleModel->HairMaterial(), screen.hairMat);
    EXPECT_EQ(v.femaleModel->HairMaterial(), screen.hairMat);
    EXPECT_EQ(screen.hairColorIndex, CharacterCreationTuning().hairColorIndex);
    // The view creates the material in the first colour, so with any other start index this holds
    // only once the screen has tinted it.
    EXPECT_EQ(screen.hairMat->GetColor(CharacterCustomizer::HAIR_COLOR_PROPERTY),
              screen.hairColors[static_cast<size_t>(screen.hairColorIndex)]);
    EXPECT_TRUE(v.maleSelect->Interactable());
    EXPECT_FALSE(v.confirmButton->Interactable());
    EXPECT_FALSE(v.cancelButton->Interactable());
    EXPECT_FALSE(v.goToCustomization->Interactable());
    // The rig stands between the two, and the confirm panel waits out of view.
    const Vector3 middle = (v.maleModel->transform().Position() + v.femaleModel->transform().Position()) * 0.5f;
    // As built, the two stand at x -0.56 and 0.56 on a stage scaled by 1.65, so at -0.924 and
    // 0.924, which puts the middle at x 0.
    EXPECT_TRUE(ApproxEqual(v.camTransform->Parent()->Position(), middle, 1e-3f));
    // Shown, the panel reaches from 60 to 340 above the bottom edge; dropped by 350, its top lies
    // at -10.
    EXPECT_LT(v.confirmState->WorldRect().YMax(), 1.0f);
    // Published for the game scene, in this engine only.
    EXPECT_EQ(CharacterCustomizer::HAIR_MAT(), screen.hairMat);
    EXPECT_EQ(CharacterCustomizer::HAIR_COLORS(), screen.hairColors);
}

TEST_F(CharacterCustomizerTest, CyclingWrapsPastBothEnds) {
    CharacterCustomizer& screen = Open();
    // Cycling skin or hairstyle acts on the chosen character, so one has to be chosen first.
    screen.HandleGenderSelect(true);
    RunMove();
    CharacterCustomization& female = *screen.View().femaleModel;
    ASSERT_EQ(screen.ChosenModel(), &female);
    const int colours = static_cast<int>(screen.hairColors.size());

    // Setting the index by hand tints nothing; the step back from 0 has to wrap to the last colour
    // and recolour both the hair and the preview.
    screen.hairColorIndex = 0;
    screen.HandleHairColorCycle(-1);
    EXPECT_EQ(screen.hairColorIndex, colours - 1);
    EXPECT_EQ(screen.hairMat->GetColor(CharacterCustomizer::HAIR_COLOR_PROPERTY), screen.hairColors.back());
    EXPECT_EQ(screen.View().hairColorPreview->GetColor(), screen.hairColors.back());
    screen.HandleHairColorCycle(1);
    EXPECT_EQ(screen.hairColorIndex, 0);
    EXPECT_EQ(screen.View().hairColorPreview->GetColor(), screen.hairColors.front());

    // Member pointers let skin and hairstyle go through the same steps. Hair colour is tested
    // apart because its index lives on the screen, not on the character.
    struct Case {
        const char* what;
        void (CharacterCustomizer::*cycle)(int);
        int (CharacterCustomization::*count)() const;
        int (CharacterCustomization::*active)() const;
        void (CharacterCustomization::*set)(int);
    };
    const Case cases[] = {
        {"skin", &CharacterCustomizer::HandleSkinToneCycle, &CharacterCustomization::SkinCount,
         &CharacterCustomization::ActiveSkinIndex, &CharacterCustomization::SetSkin},
        {"hairstyle", &CharacterCustomizer::HandleHairstyleCycle, &CharacterCustomization::HairstyleCount,
         &CharacterCustomization::ActiveHairstyleIndex, &CharacterCustomization::SetHairstyle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int count = (female.*c.count)();
        // With a single entry the first and the last would be the same, and wrapping would prove
        // nothing.
        ASSERT_GE(count, 2);
        (female.*c.set)(count - 1);
        (screen.*c.cycle)(1);
        EXPECT_EQ((female.*c.active)(), 0);
        (screen.*c.cycle)(-1);
        EXPECT_EQ((female.*c.active)(), count - 1);
        // The male keeps what he opened with: skin 8 in the skin case, hairstyle 0 in the other.
        EXPECT_EQ((screen.View().maleModel.Get()->*c.active)(),
                  c.cycle == &CharacterCustomizer::HandleSkinToneCycle ? CharacterCustomizer::START_SKIN_INDEX : 0)
            << "only the chosen character changes";
    }
    // A new skin keeps the shared hair.
    screen.HandleSkinToneCycle(1);
    // The loop left her on the last skin, so this step wraps to the first one, and the hair must
    // still use the shared material.
    EXPECT_EQ(female.HairMaterial(), screen.hairMat);
}

TEST_F(CharacterCustomizerTest, CancelGoesBackToTheChoice) {
    CharacterCustomizer& screen = Open();
    const CharacterCustomizerView& v = screen.View();
    // Taken before the choice, because choosing slides the other character aside and cancelling
    // has to bring both back here.
    const Vector3 maleStart = v.maleModel->transform().Position();
    const Vector3 femaleStart = v.femaleModel->transform().Position();
    const Vector3 middle = (maleStart + femaleStart) * 0.5f;

    screen.HandleGenderSelect(false);
    // No frame has run yet: the handler itself starts the move, hides the prompt and turns the
    // choice buttons off.
    EXPECT_TRUE(screen.Moving());
    EXPECT_FALSE(v.chooseCharText->ActiveSelf());
    EXPECT_FALSE(v.femaleSelect->Interactable());
    RunMove();
    EXPECT_EQ(screen.State(), CreationState::Confirm);
    EXPECT_FALSE(v.femaleModel->gameObject().ActiveSelf()) << "only the chosen one is shown";
    EXPECT_TRUE(v.rotator->Enabled());
    EXPECT_TRUE(v.confirmButton->Interactable());
    EXPECT_TRUE(ApproxEqual(v.camTransform->LocalPosition(), CharacterCustomizer::CAM_NEAR_POSITION, 1e-3f));
    EXPECT_NEAR(v.camTransform->Parent()->Position().x, maleStart.x, 1e-3);
    app->RunSeconds(2.0);  // the turntable turns the rig on

    screen.HandleCancel();
    // The panel's buttons go off within the call, before the move back has played.
    EXPECT_FALSE(v.confirmButton->Interactable());
    EXPECT_FALSE(v.goToCustomization->Interactable());
    // The hidden character is shown again at the start of the move, not at its end.
    EXPECT_TRUE(v.femaleModel->gameObject().ActiveSelf());
    RunMove();
    EXPECT_EQ(screen.State(), CreationState::Choose);
    EXPECT_FALSE(screen.Moving());
    // A turntable left on would turn the rig about 2 degrees in the spare tenth of a second, far
    // beyond the heading's tolerance of 0.01.
    EXPECT_FALSE(v.rotator->Enabled());
    EXPECT_TRUE(ApproxEqual(v.maleModel->transform().Position(), maleStart, 1e-3f));
    EXPECT_TRUE(ApproxEqual(v.femaleModel->transform().Position(), femaleStart, 1e-3f));
    EXPECT_TRUE(ApproxEqual(v.camTransform->Parent()->Position(), middle, 1e-3f));
    // Two seconds at 22 degrees a second took the rig some 44 degrees off, so this holds only if
    // cancelling turns it back to 180.
    EXPECT_NEAR(v.camTransform->Parent()->EulerAngles().y, CharacterCustomizer::RIG_HEADING, 0.01);
    EXPECT_TRUE(ApproxEqual(v.camTransform->LocalPosition(), CharacterCustomizer::CAM_FAR_POSITION, 1e-3f));
    EXPECT_TRUE(v.chooseCharText->ActiveSelf());
    EXPECT_TRUE(v.maleSelect->Interactable());
    EXPECT_TRUE(v.femaleSelect->Interactable());
    EXPECT_LT(v.confirmState->WorldRect().YMax(), 1.0f) << "the confirm panel is out of view again";

    // And the other one may be chosen now.
    screen.HandleGenderSelect(true);
    RunMove();
    EXPECT_EQ(screen.ChosenModel(), v.femaleModel.Get());
    EXPECT_FALSE(v.maleModel->gameObject().ActiveSelf());
}

TEST_F(CharacterCustomizerTest, TheCustomisePanelOpensAndClosesOverTheConfirmPanel) {
    CharacterCustomizer& screen = Open();
    const CharacterCustomizerView& v = screen.View();
    screen.HandleGenderSelect(true);
    RunMove();
    // Read from the settled panel, as the layout's own constant is private to the view. It is 60
    // there, so the dropped place is 60 - 350 = -290.
    const float shownY = v.confirmState->AnchoredPosition().y;
    screen.HandleGoToCustomization();
    // Both panels' confirm buttons are off while one panel replaces the other.
    EXPECT_FALSE(v.confirmButton->Interactable());
    EXPECT_FALSE(v.confirmCustomization->Interactable());
    // Active from the start of the move, since the panel has to be visible while it grows from
    // height 0 to 340.
    EXPECT_TRUE(v.customizeState->gameObject().ActiveSelf());
    RunMove();
    EXPECT_EQ(screen.State(), CreationState::Customize);
    EXPECT_FLOAT_EQ(v.customizeState->SizeDelta().x, CharacterCustomizer::CUSTOMIZE_WIDTH);
    EXPECT_FLOAT_EQ(v.customizeState->SizeDelta().y, CharacterCustomizer::CUSTOMIZE_HEIGHT);
    EXPECT_FLOAT_EQ(v.confirmState->AnchoredPosition().y, shownY - CharacterCustomizer::PANEL_DROP);
    EXPECT_TRUE(v.confirmCustomization->Interactable());
    // Called in the wrong state on purpose: it must leave the state alone.
    screen.FinishCustomization();
    EXPECT_EQ(screen.State(), CreationState::Customize) << "confirming waits for the confirm panel";

    screen.HandleCustomizationConfirm();
    RunMove();
    EXPECT_EQ(screen.State(), CreationState::Confirm);
    EXPECT_FALSE(v.customizeState->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(v.customizeState->SizeDelta().y, 0.0f);
    EXPECT_FLOAT_EQ(v.confirmState->AnchoredPosition().y, shownY);
    EXPECT_TRUE(v.confirmButton->Interactable());
    EXPECT_TRUE(v.cancelButton->Interactable());
    EXPECT_TRUE(v.goToCustomization->Interactable());
}

TEST_F(CharacterCustomizerTest, FinishingSavesTheChoiceAndLoadsTheMainGame) {
    CharacterCustomizer& screen = Open();
    screen.HandleGenderSelect(true);
    RunMove();
    // One step back from the starting skin, 8, gives the 7 expected below.
    screen.HandleSkinToneCycle(-1);
    screen.HandleHairstyleCycle(1);
    // Two steps from hairstyle 0 give 2, which needs at least three hairstyles; with two, the
    // second step would wrap to 0.
    screen.HandleHairstyleCycle(1);
    screen.HandleHairColorCycle(1);
    // The starting colour comes from the tuning data, so the expected index is read from the
    // screen instead of being written out.
    const int colour = screen.hairColorIndex;
    screen.FinishCustomization();
    // This key holds 1 for the female, whatever its name suggests. The default of -1 makes a value
    // that was never saved fail the check.
    EXPECT_EQ(Store().GetInt(SaveLoadManager::MALE_CHARACTER, -1), 1);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::CHAR_SKINCOLOR, -1), CharacterCustomizer::START_SKIN_INDEX - 1);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::HAIRSTYLE, -1), 2);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::HAIRCOLOR, -1), colour);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::CHARSELECTDONE, -1), 1);
    // Saving is complete when the call returns, as the checks above show; the scene changes with
    // this frame.
    app->Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
}

TEST_F(CharacterCustomizerTest, ReopenedCreationStartsFromTheChoiceOnItsOwnStart) {
    // An earlier creation, re-opened from the settings.
    Store().SetInt(SaveLoadManager::MALE_CHARACTER, 1);
    Store().SetInt(SaveLoadManager::CHAR_SKINCOLOR, 3);
    Store().SetInt(SaveLoadManager::HAIRSTYLE, 2);
    Store().SetInt(SaveLoadManager::HAIRCOLOR, 5);
    // Only a done flag of 1 skips the stage, so with 0 the screen opens although an earlier choice
    // is stored, and none of that choice may show.
    Store().SetInt(SaveLoadManager::CHARSELECTDONE, 0);
    CharacterCustomizer& screen = Open();
    EXPECT_EQ(screen.State(), CreationState::Choose);
    EXPECT_TRUE(screen.View().maleModel->gameObject().ActiveSelf());
    EXPECT_TRUE(screen.View().femaleModel->gameObject().ActiveSelf());
    EXPECT_EQ(screen.View().maleModel->ActiveSkinIndex(), CharacterCustomizer::START_SKIN_INDEX);
    EXPECT_EQ(screen.View().femaleModel->ActiveSkinIndex(), CharacterCustomizer::START_SKIN_INDEX);
    EXPECT_EQ(screen.hairColorIndex, CharacterCreationTuning().hairColorIndex);
}

TEST_F(CharacterCustomizerTest, ADoneCreationOrAGroupWithoutItGoesStraightToTheMainGame) {
    struct Case {
        ABTESTGROUP group;
        int done;
    };
    // One reason to skip at a time: creation already done in a group that has it, then not done in
    // a group without it.
    for (const Case c : {Case{ABTESTGROUP::TESTE_CONTROL, 1}, Case{ABTESTGROUP::TESTA_1, 0}}) {
        SCOPED_TRACE(ABGroupName(c.group));
        // Without this reset, the assignment below would build the new engine while the old one
        // was still alive.
        app.reset();
        app = std::make_unique<HeadlessApp>();
        Testing::JoinGroup(c.group);
        Store().SetInt(SaveLoadManager::CHARSELECTDONE, c.done);
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        // The hair is published as the screen is enabled, even though the builder returned before
        // making a stage or binding any parts.
        EXPECT_NE(CharacterCustomizer::HAIR_MAT(), nullptr) << "published for the game scene all the same";
        app->Step(1);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    }
}

TEST_F(CharacterCustomizerTest, ThePublishedHairBelongsToItsEngine) {
    Open();
    ASSERT_NE(CharacterCustomizer::HAIR_MAT(), nullptr);
    app.reset();
    app = std::make_unique<HeadlessApp>();
    // No screen has been enabled in the new engine, so nothing of the old one's hair may show
    // through.
    EXPECT_EQ(CharacterCustomizer::HAIR_MAT(), nullptr);
    EXPECT_TRUE(CharacterCustomizer::HAIR_COLORS().empty());
}

// A damaged save costs the character's details, never the character.
TEST_F(CharacterCustomizerTest, ADamagedSaveStillSeatsADressedCharacter) {
    // Marked done, so the first scene passes straight on and the damaged values below reach the
    // game scene.
    Store().SetInt(SaveLoadManager::CHARSELECTDONE, 1);
    Store().SetInt(SaveLoadManager::MALE_CHARACTER, 7);
    Store().SetInt(SaveLoadManager::HAIRCOLOR, 99);
    Store().SetInt(SaveLoadManager::CHAR_SKINCOLOR, 500);
    Store().SetInt(SaveLoadManager::HAIRSTYLE, -3);
    Content::RegisterScenes();
    SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    // Going by the tests above, one frame brings the main scene; the others give it time to seat
    // the avatar.
    app->Step(3);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    GameObject* avatar = GameManager::Instance().playerAvatar.Get();
    ASSERT_NE(avatar, nullptr);
    // A saved 7 is neither character and falls back to the male.
    EXPECT_EQ(avatar->Path(), Content::CREATED_MALE);
    const CharacterCustomization& look = *avatar->GetComponent<CharacterCustomization>();
    // An index out of range moves to the nearest end: 500 becomes the last skin, and hairstyle -3
    // becomes 0.
    EXPECT_EQ(look.ActiveSkinIndex(), look.SkinCount() - 1);
    EXPECT_EQ(look.ActiveHairstyleIndex(), 0);
    ASSERT_NE(look.HairRenderer(), nullptr);
    // Hair colour differs: 99 lies past the end, yet it falls back to the first colour, not the
    // last.
    EXPECT_EQ(look.HairRenderer()->material->GetColor(CharacterCustomizer::HAIR_COLOR_PROPERTY),
              CharacterCustomizer::HAIR_COLORS().front());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Saved hair colour 99"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Saved character 7"));
}

TEST(RotateObjectTest, TurnsByItsSpeedTimesTheFrameTimeInItsSpace) {
    Log::SetEcho(false);
    HeadlessApp app;
    GameObject& tilted = GameObject::Create("Tilted");
    // Tilted by 90 degrees so that its own up and the world's up differ; upright, both modes would
    // turn it alike.
    tilted.transform().SetEulerAngles({0, 0, 90});
    RotateObject& local = tilted.AddComponent<RotateObject>();
    local.rotateVector = Vector3(0, 30, 0);
    GameObject& other = GameObject::Create("Other");
    other.transform().SetEulerAngles({0, 0, 90});
    RotateObject& world = other.AddComponent<RotateObject>();
    world.rotateVector = Vector3(0, 30, 0);
    world.worldSpace = true;
    app.RunSeconds(1.0);
    // Counted from the frames really run, so the result does not depend on how many fit into one
    // second.
    const float turned = 30.0f * static_cast<float>(Time::FrameCount()) * app.FrameTime();
    // About its own up (tilted onto the world's x) or about the world's up.
    const Quaternion tilt = Quaternion::Euler(0, 0, 90);
    // A turn about the object's own axes multiplies on the right of the tilt, one about the
    // world's axes on the left.
    EXPECT_TRUE(ApproxEqual(tilted.transform().Rotation(), tilt * Quaternion::Euler(0, turned, 0), 1e-3f));
    EXPECT_TRUE(ApproxEqual(other.transform().Rotation(), Quaternion::Euler(0, turned, 0) * tilt, 1e-3f));
}

}  // namespace
