#pragma once
// A new idle-mode player on the real main scene, with the moves a session is made of: taps on the
// desk, the coffee minigame played to three stars by holding the machine's buttons, and the result
// screen continued so the coins fly into the money counter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/idle_screen.h"
#include "content/needs_panel_view.h"
#include "minigames/framework/win_lose_view.h"
#include "core/game_manager.h"
#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/coffee_template.h"
#include "progression/ab_manager.h"
#include "support/main_scene_fixture.h"

namespace Velmora::Testing {

// What an idle player does in the room, on any fixture that launches the main scene (a MainSceneFixture
// or one derived from it).
template <class Base>
class IdlePlay : public Base {
protected:
    using Base::app;
    using Base::Hold;
    using Base::Launch;
    using Base::RunSeconds;
    using Base::Shown;
    using Base::Tap;

    // Even seconds: the idle group.
    static Platform::DateTime IdleStart() { return *Platform::DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0); }
    static std::string FocusEntry() {
        return std::string(Content::IDLE_CANVAS) + "/" + Content::NEEDS_PANEL + "/focus/" +
               Content::NEED_ENTRY_BODY;
    }
    static std::string Overlay(const char* path) { return std::string(Content::OVERLAY_CANVAS) + "/" + path; }

    // Launches a fresh save and runs until the needs row is on screen.
    void LaunchIdlePlayer() {
        Launch(IdleStart());
        ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode) << ABManager::ABGroupString();
        app->Step(3);  // the needs row is built a frame after the screen starts
        ASSERT_TRUE(Shown(FocusEntry()));
    }

    void TapDesk() { Tap(Content::WORK_AREA); }

    // From the room: opens the coffee through the focus need, pours each liquid for its wanted share
    // (the last one until the cup is full), continues on the result screen and waits until the coins
    // have landed and the camera is home.
    // whilePlaying runs once the coffee is on, for what a test checks meanwhile.
    void PlayCoffeeAndContinue(const std::function<void()>& whilePlaying = nullptr) {
        Tap(FocusEntry());
        ASSERT_EQ(GameManager::Instance().CurrentGameState(), GameState::ActiveTask);
        if (whilePlaying) whilePlaying();
        RunSeconds(1.5f);  // the camera drops in to the coffee corner
        auto* coffee = dynamic_cast<CoffeeMinigame::CoffeeMinigame*>(GameManager::Instance().activeMiniGame.Get());
        ASSERT_NE(coffee, nullptr);
        const float perFrame = coffee->pourRate * app->FrameTime();
        const char* buttons[] = {CoffeeMinigame::COFFEE_BUTTON, CoffeeMinigame::CREAMER_BUTTON,
                                 CoffeeMinigame::SWEETENER_BUTTON};
        for (int i = 0; i < 3; ++i) {
            const float share = coffee->targetPattern[i]->ratio();
            const int frames = static_cast<int>(std::ceil(share / perFrame)) + (i == 2 ? 30 : 1);
            Hold(*coffee->gameObject().Find(buttons[i]), frames);
        }
        ASSERT_EQ(coffee->awardedStars, 3);
        RunSeconds(6.0f);  // the result screen with its stars
        ASSERT_TRUE(Shown(Overlay(Velmora::WIN_LOSE_CONTINUE)));
        Tap(Overlay(Velmora::WIN_LOSE_CONTINUE));
        RunSeconds(6.0f);  // coins into the counter, the screen closes, the camera goes home
        ASSERT_EQ(GameManager::Instance().CurrentGameState(), GameState::IdleTask);
        ASSERT_EQ(GameManager::Instance().activeMiniGame, nullptr);
    }
};

using IdlePlayFixture = IdlePlay<MainSceneFixture>;

}  // namespace Velmora::Testing
