#pragma once
// The wake-up alarm played by a finger in the headless runner: the player waits for the sleeper to
// stir, puts a finger down by the hand and drags towards the ringing phone, watching the hand on the
// screen and steering it on until the phone is knocked off the table. Only scripted touches are used,
// so the drag goes through the same input, camera and physics a real play does. Any runner with a
// frame step and the engine's input feed will do: the headless one, or an off-screen window.
#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "minigames/home/alarm/alarm_minigame.h"
#include "minigames/home/alarm/alarm_template.h"
#include "minigames/home/alarm/ik_hand_mover.h"
#include "platform/input/input_feed.h"
#include "platform/app/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace Velmora::Testing {

struct AlarmGesture {
    // How far the finger moves each frame, in pixels: a brisk but ordinary drag.
    float pixelsPerFrame = 14.0f;
    // A player gives up after this many frames (the drag, the waits and any re-gripping together).
    int giveUpFrames = 1200;
    // How close to an edge of the screen the finger may come before it is lifted and put down again.
    float edgeMargin = 40.0f;
};

struct AlarmGestureResult {
    bool knockedOff = false;  // the phone was hit and the closing move has begun
    int dragFrames = 0;       // frames the finger was down and moving
    float draggedPixels = 0;  // length of the whole drag
    int regrips = 0;          // times the finger was lifted at an edge and put down again
};

// The alarm the game manager runs, if it runs one.
inline AlarmMinigame::AlarmMinigame* RunningAlarm() {
    return dynamic_cast<AlarmMinigame::AlarmMinigame*>(GameManager::Instance().activeMiniGame.Get());
}

inline Platform::Vector2 OnScreenAt(Platform::Vector3 world) {
    const Platform::Vector3 p = Platform::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Steers the sleeper's hand to the phone with one finger, from wherever the alarm's play stands
// (asleep, or already awake); returns once the phone is knocked off, or when the player gives up.
// Works in the free reach and the guided one alike: both move the hand by the drag.
// Stops early, the finger lifted, once stopAfterDragFrames frames of drag are done (for a look at the
// hand on its way); negative drags to the end.
template <class App>
AlarmGestureResult DragHandToPhone(App& app, AlarmMinigame::AlarmMinigame& alarm, const AlarmGesture& gesture = {},
                                   int stopAfterDragFrames = -1) {
    AlarmGestureResult result;
    Platform::Animator* figure = alarm.animator.Get();
    Platform::GameObject* phone = alarm.gameObject().Find(AlarmMinigame::PHONE);
    if (figure == nullptr || phone == nullptr) return result;
    AlarmMinigame::IKHandMover* mover = figure->gameObject().GetComponent<AlarmMinigame::IKHandMover>();
    Platform::Transform* hand = figure->transform().Find(AlarmMinigame::HAND_PATH);
    if (mover == nullptr || hand == nullptr) return result;

    const int frameBudget = gesture.giveUpFrames;
    Platform::InputFeed& input = app.GetEngine().Input();
    int frames = 0;
    // The sleeper is still asleep: nothing answers a drag yet.
    while (!mover->canIK && !alarm.isEnding && frames < frameBudget) {
        app.Step(1);
        ++frames;
    }

    const auto inside = [&](Platform::Vector2 p) {
        const float m = gesture.edgeMargin;
        return p.x > m && p.y > m && p.x < static_cast<float>(Platform::Screen::Width()) - m &&
               p.y < static_cast<float>(Platform::Screen::Height()) - m;
    };
    const auto grip = [&] {
        // Down by the hand where that is on the screen, else in the middle of it.
        const Platform::Vector2 at = OnScreenAt(hand->Position());
        return inside(at) ? at
                          : Platform::Vector2(static_cast<float>(Platform::Screen::Width()) * 0.5f,
                                              static_cast<float>(Platform::Screen::Height()) * 0.5f);
    };
    Platform::Vector2 finger = grip();
    Platform::Vector2 heading{0, 1};
    input.PressTouch(0, finger);
    app.Step(1);
    ++frames;
    while (!alarm.isEnding && frames < frameBudget && result.dragFrames != stopAfterDragFrames) {
        // Towards the phone as the player sees it, from where the hand is now.
        const Platform::Vector2 towards = OnScreenAt(phone->transform().Position()) - OnScreenAt(hand->Position());
        const float length = towards.Magnitude();
        // Over the phone on the screen but not yet on it: the player keeps the finger going.
        if (length > 0.5f) heading = towards * (1.0f / length);
        const Platform::Vector2 step = heading * gesture.pixelsPerFrame;
        Platform::Vector2 next = finger + step;
        if (!inside(next)) {
            input.ReleaseTouch(0);
            app.Step(1);
            finger = grip();
            input.PressTouch(0, finger);
            app.Step(1);
            frames += 2;
            ++result.regrips;
            continue;
        }
        finger = next;
        input.MoveTouch(0, finger);
        app.Step(1);
        ++frames;
        ++result.dragFrames;
        result.draggedPixels += step.Magnitude();
    }
    input.ReleaseTouch(0);
    app.Step(1);
    result.knockedOff = alarm.isEnding;
    return result;
}

}  // namespace Velmora::Testing
