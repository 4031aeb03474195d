#pragma once
// The wake-up minigame: the character sleeps in bed while the phone on the bedside table rings;
// shortly after the start they stir, and the player drags the right hand to the phone to knock it
// off the table. The camera then closes in and the play ends without a result screen or a score.
#include "figure/character_customization.h"
#include "minigames/framework/minigame.h"
#include "platform/animation/animator.h"
#include "platform/events/static_event.h"
#include "platform/routines/routine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace Velmora::AlarmMinigame {

class AlarmMinigame : public Velmora::Minigame {
public:
    // The moment the player gets control.
    static Platform::StaticEvent<> OnMinigameBegin;

    static constexpr float START_DELAY = 0.4f;
    static constexpr float CAMERA_DELAY = 0.2f;
    static constexpr float CLOSING_SECONDS = 1.5f;
    static constexpr float CLOSING_FOV = 60.0f;

    Platform::Ref<Platform::Animator> maleAnimator;
    Platform::Ref<Platform::Animator> femaleAnimator;
    Platform::Ref<CharacterCustomization> maleChar;
    Platform::Ref<CharacterCustomization> femaleChar;
    Platform::Ref<Platform::Transform> targetEndPosition;
    Platform::Ref<Platform::Transform> thoughtBubble;
    // The sleepers, their reach, the bubble and the closing view: raised onto a bought bed at Init.
    Platform::Ref<Platform::Transform> bedLevel;
    Platform::Ref<Platform::GameObject> bubbleBurst;
    // The chores mode's player figure, hidden while this one sleeps; when nobody sets it, the host's
    // sleeping copy of the player is the one hidden.
    Platform::Ref<Platform::GameObject> playerFigure;

    bool gameStarted = false;
    bool isSleeping = false;
    bool isEnding = false;
    Platform::Ref<Platform::Animator> animator;

    void Init() override;
    void BeginMinigame() override;
    void Cleanup() override;
    void EndMinigame();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::Routine StartDelay();
    Platform::Routine ThoughtBubble();
    Platform::Routine Ending();
    Platform::Subscription ended;
    // The figure this play hid, and only that one is shown again.
    Platform::Ref<Platform::GameObject> hiddenFigure;
    bool simulationBefore = true;
    bool initialised = false;
};

}  // namespace Velmora::AlarmMinigame
