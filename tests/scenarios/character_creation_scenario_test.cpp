// Character creation played through by taps on the real first scene: a new player of a group with
// character creation makes a female character and finds her, with those choices, at the office desk
// after a restart; a player of a group without it never sees the screen and sits as the default
// character, whatever was saved before.
#include <gtest/gtest.h>

#include <string>

#include "character/character_customizer.h"
#include "content/character_creation_view.h"
#include "content/player_avatar_view.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "data/save_load_manager.h"
#include "figure/character_customization.h"
#include "platform/animation/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "progression/ab_manager.h"
#include "support/main_scene_fixture.h"

using namespace Platform;
using namespace Velmora;

namespace {

const DateTime START = *DateTime::FromParts(2026, 2, 2, 10, 0, 0, 0, 0);

// Each test picks its group, and where needed a prepared disk or a finished creation, before
// calling Launch. The fixture members hold these settings, so a second Launch in the same test
// runs with the same ones.
class CharacterCreationScenario : public Testing::MainSceneFixture {
protected:
    // Tests start with creation still to be done. The sitting test sets this to true before
    // Launch, because it goes straight to the avatar at the desk.
    CharacterCreationScenario() { characterCreated = false; }
    void Started() override {
        // An empty group writes nothing to the store, so no group is forced on the player.
        if (!group.empty()) app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, group);
    }
    KeyValueStore& Store() { return app->GetEngine().Store(); }
    // Looks the component up at each call, so no reference is kept across a scene change. Call it
    // only while the creation scene is active, since the result is dereferenced at once.
    static CharacterCustomizer& Screen() {
        return *Find(Content::CREATION_SCREEN).GetComponent<CharacterCustomizer>();
    }
    // Waits out the screen's move plus a 0.2 second margin, so the checks that follow see the
    // settled state.
    void TapAndWait(const char* path) {
        Tap(path);
        RunSeconds(CharacterCustomizer::MOVE_SECONDS + 0.2f);
    }
    static GameObject* Avatar() { return GameManager::Instance().playerAvatar.Get(); }
    // An object waiting to be destroyed can still be shown, so it is counted as gone. Shown comes
    // first, so Find runs only for a path that is on screen.
    static bool AtTheDesk(const std::string& path) { return Shown(path) && !Find(path).IsDestroyPending(); }

    std::string group;
};

TEST_F(CharacterCreationScenario, ANewPlayerMakesAFemaleCharacterAndFindsHerAtTheDeskAfterARestart) {
    group = "TESTE_CONTROL";
    Launch(START);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::FIRST_SCENE) << "the new player creates first";
    EXPECT_TRUE(Shown(Content::CHOOSE_PROMPT));
    EXPECT_FALSE(Shown(Content::CUSTOMIZE_PANEL));

    TapAndWait(Content::SELECT_FEMALE);
    EXPECT_EQ(Screen().State(), CreationState::Confirm);
    EXPECT_FALSE(Shown(Content::STAGE_MALE));
    EXPECT_FALSE(Shown(Content::CHOOSE_PROMPT));

    TapAndWait(Content::CUSTOMIZE_BUTTON);
    ASSERT_EQ(Screen().State(), CreationState::Customize);
    // Back from the first hair colour to the last.
    const int colours = static_cast<int>(Screen().hairColors.size());
    while (Screen().hairColorIndex != 0) Tap(Content::HAIR_COLOR_PREV);
    // The index is 0 here, so one more step back must wrap to the end: with five colours, from 0
    // to 4.
    Tap(Content::HAIR_COLOR_PREV);
    const int lastColour = colours - 1;
    ASSERT_EQ(Screen().hairColorIndex, lastColour);
    const Color chosenHair = Screen().hairColors.back();
    EXPECT_EQ(Find(Content::HAIR_COLOR_PREVIEW).GetComponent<Image>()->GetColor(), chosenHair);
    Tap(Content::SKIN_NEXT);
    Tap(Content::SKIN_NEXT);
    Tap(Content::HAIRSTYLE_NEXT);
    // This figure belongs to the creation scene, so the skin and hairstyle are copied into plain
    // ints for the checks made after the scene has changed.
    CharacterCustomization& onStage = *Find(Content::STAGE_FEMALE).GetComponent<CharacterCustomization>();
    const int skin = onStage.ActiveSkinIndex();
    const int hairstyle = onStage.ActiveHairstyleIndex();
    // Two taps move two places on, and the remainder allows for wrapping: a start at 3 of 4 skins
    // would give 5 % 4 = 1.
    EXPECT_EQ(skin, (CharacterCustomizer::START_SKIN_INDEX + 2) % onStage.SkinCount());
    EXPECT_EQ(hairstyle, 1);
    ASSERT_NE(onStage.HairRenderer(), nullptr);
    EXPECT_EQ(onStage.HairRenderer()->material->GetColor("_Color"), chosenHair);

    TapAndWait(Content::CUSTOMIZE_DONE);
    EXPECT_EQ(Screen().State(), CreationState::Confirm);
    Tap(Content::CONFIRM_BUTTON);
    // The main scene is checked only after two more frames, which give the change of scene time to
    // happen.
    app->Step(2);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    // A stored 1 means female here, despite the key's name. The fallback of -1 matches none of the
    // expected values, so a key that was never written fails the check.
    EXPECT_EQ(Store().GetInt(SaveLoadManager::MALE_CHARACTER, -1), 1);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::CHAR_SKINCOLOR, -1), skin);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::HAIRSTYLE, -1), hairstyle);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::HAIRCOLOR, -1), lastColour);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::CHARSELECTDONE, -1), 1);

    // The same store, a new run: straight to the room, where she sits at the desk as made.
    for (int run = 0; run < 2; ++run) {
        // The first pass checks the room already open after confirming, the second launches again
        // ten minutes after START. The trace tells which pass a failure came from.
        SCOPED_TRACE(run == 0 ? "right after creation" : "after a restart");
        if (run == 1) {
            Launch(START.AddSeconds(600));
            ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        }
        RunSeconds(0.5f);
        ASSERT_NE(Avatar(), nullptr);
        // The path tells which of the desk's characters became the avatar.
        EXPECT_EQ(Avatar()->Path(), Content::CREATED_FEMALE);
        EXPECT_FALSE(AtTheDesk(Content::DEFAULT_CHARACTER)) << "one character at the desk";
        EXPECT_FALSE(AtTheDesk(Content::CREATED_MALE));
        const CharacterCustomization& her = *Avatar()->GetComponent<CharacterCustomization>();
        EXPECT_EQ(her.Body(), CharacterBody::Female);
        EXPECT_EQ(her.ActiveSkinIndex(), skin);
        EXPECT_EQ(her.ActiveHairstyleIndex(), hairstyle);
        ASSERT_NE(her.HairRenderer(), nullptr);
        // The colour chosen is the colour the game's hair shows.
        EXPECT_EQ(her.HairRenderer()->material->GetColor(CharacterCustomizer::HAIR_COLOR_PROPERTY), chosenHair);
        EXPECT_TRUE(Avatar()->GetComponent<Animator>()->IsInState("Sitting Typing"));
    }
}

TEST_F(CharacterCreationScenario, AGroupWithoutCreationNeverSeesItAndSitsAsTheDefaultCharacter) {
    // An earlier creation, saved before the player's group lost it (or typed in by hand).
    group = "TESTA_1";
    // The disk is filled before Launch, so the game finds these values when it starts.
    disk = std::make_shared<MemoryStoreDisk>();
    {
        // The inner block closes this store before Launch, after Save has written the values to
        // the disk.
        auto store = OpenMemoryStore(disk);
        store->SetInt(SaveLoadManager::MALE_CHARACTER, 1);
        store->SetInt(SaveLoadManager::CHAR_SKINCOLOR, 4);
        store->SetInt(SaveLoadManager::HAIRSTYLE, 2);
        store->SetInt(SaveLoadManager::HAIRCOLOR, 3);
        // Creation is saved as not done, so this flag cannot be the reason why the screen is
        // skipped.
        store->SetInt(SaveLoadManager::CHARSELECTDONE, 0);
        store->Save();
    }
    Launch(START);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE) << "no creation screen";
    // Confirms the premise: this group really has character creation switched off.
    ASSERT_FALSE(ABManager::Instance().CurrentABVars().characterSelect);
    RunSeconds(0.5f);
    ASSERT_NE(Avatar(), nullptr);
    EXPECT_EQ(Avatar()->Path(), Content::DEFAULT_CHARACTER);
    EXPECT_FALSE(AtTheDesk(Content::CREATED_FEMALE));
    EXPECT_FALSE(AtTheDesk(Content::CREATED_MALE));
    const CharacterCustomization& him = *Avatar()->GetComponent<CharacterCustomization>();
    EXPECT_EQ(him.Body(), CharacterBody::Male);
    // The default character's own look, not the saved creation.
    EXPECT_NE(him.ActiveSkinIndex(), 4);
    // The 4 and 2 are the skin and hairstyle saved above, so a match would mean the old creation
    // had leaked into the default look.
    EXPECT_NE(him.ActiveHairstyleIndex(), 2);
    EXPECT_TRUE(Avatar()->GetComponent<Animator>()->IsInState("Sitting Typing"));
}

TEST_F(CharacterCreationScenario, TheCharacterSitsBackWhileAMinigameRunsAndTypesAgainAfter) {
    group = "TESTE_CONTROL";
    characterCreated = true;
    Launch(START);
    RunSeconds(0.5f);
    Animator& animator = *Avatar()->GetComponent<Animator>();
    EXPECT_TRUE(animator.IsInState("Sitting Typing"));
    // The state is set directly, with no minigame launched, so the pose is tested against the game
    // state alone. Each change gets half a second for the animator to reach its new state.
    GameManager::Instance().SetGameState(GameState::ActiveTask);
    RunSeconds(0.5f);
    EXPECT_TRUE(animator.IsInState("Sitting Idle"));
    GameManager::Instance().SetGameState(GameState::IdleTask);
    RunSeconds(0.5f);
    EXPECT_TRUE(animator.IsInState("Sitting Typing"));
}

}  // namespace
