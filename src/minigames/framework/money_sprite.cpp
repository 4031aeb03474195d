/*
 * Flies one coin to its target, runs the caller's action on arrival, then plays a short burst and
 * destroys the coin. Init stores the action and starts Fly, which awaits Burst at its end. The
 * action is held in one field that RunCallback empties, so arrival, disabling and destruction can
 * all ask for it and it still runs once per Init.
 */
#include "minigames/framework/money_sprite.h"

#include <algorithm>
#include <utility>

#include "progression/ab_manager.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "util/easing.h"

namespace Velmora {

namespace {
constexpr float BURST_START_SCALE = 0.4f;
constexpr float BURST_END_SCALE = 1.6f;
}  // namespace

// Draws points in a square until one falls inside the unit circle, so that no direction is
// favoured as the square's corners would be. A point too near the centre gives zero, which avoids
// dividing by almost nothing.
Platform::Vector2 MoneySprite::RandomDirection() {
    Platform::Random& random = Platform::GameRandom();
    Platform::Vector2 point;
    do {
        point = Platform::Vector2(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    } while (point.SqrMagnitude() > 1.0f);
    const float length = point.Magnitude();
    return length > 0.00001f ? point / length : Platform::Vector2::Zero();
}

void MoneySprite::Init(Platform::Vector2 startPosition, Platform::Vector2 targetPosition,
                       std::function<void()> action) {
    callback = std::move(action);
    if (rect == nullptr) rect = dynamic_cast<Platform::RectTransform*>(&transform());
    if (rect == nullptr) {
        // Without a rectangle there is nothing to fly; the money still has to arrive.
        RunCallback();
        Platform::Destroy(gameObject());
        return;
    }
    // Stops a flight still under way, so two routines never move the same coin.
    StopAllRoutines();
    StartRoutine(Fly(startPosition, targetPosition));
}

Platform::Routine MoneySprite::Fly(Platform::Vector2 start, Platform::Vector2 target) {
    // Each leg lasts 1 / speed seconds: a third of a second at 3, half a second at 2.
    const float speed = ABManager::Instance().CurrentABVars().choresImprovements1 ? 3.0f : 2.0f;
    const Platform::Vector2 p0 = rect->AnchoredPosition();
    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += speed * Platform::Time::DeltaTime();
        const float e = std::clamp(Easing::Exponential::Out(timer), 0.0f, 1.0f);
        if (rect == nullptr) break;
        rect->SetAnchoredPosition(p0 + (start - p0) * e);
        co_await Platform::NextFrame();
    }

    // The first leg moves in anchored coordinates and the second in world position, so the start
    // is read again here.
    const Platform::Vector3 w0 = rect != nullptr ? rect->Position() : Platform::Vector3::Zero();
    const Platform::Vector3 goal(target, 0.0f);
    timer = 0.0f;
    while (timer < 1.0f && rect != nullptr) {
        timer += speed * Platform::Time::DeltaTime();
        // The timer can step past 1 on the last frame, say to 1.05; the clamp makes the coin land
        // exactly on the goal.
        const float q = std::clamp(Easing::Quadratic::In(timer), 0.0f, 1.0f);
        Platform::Vector3 position = w0 + (goal - w0) * q;
        position.z = 0.0f;
        rect->SetPosition(position);
        // The coin shrinks from full size to a quarter as it nears the goal.
        const float scale = 1.0f - 0.75f * q;
        rect->SetLocalScale(Platform::Vector3(scale, scale, scale));
        co_await Platform::NextFrame();
    }

    arrived = true;
    // Paid before the burst, so the action does not wait for the animation and the later
    // destruction finds nothing left to run.
    RunCallback();
    if (images != nullptr) images->SetActive(false);
    if (rect != nullptr) {
        // Undoes the shrinking, which would otherwise also scale down whatever hangs under the
        // coin.
        rect->SetLocalScale(Platform::Vector3::One());
        rect->SetAnchoredPosition(rect->AnchoredPosition() + RandomDirection() * 10.0f);
    }
    co_await Burst();
    Platform::Destroy(gameObject());
}

// The burst swells and fades over its short life.
Platform::Routine MoneySprite::Burst() {
    if (burstAnim == nullptr) {
        // Without a burst object the coin still waits out the same time, so its lifetime does not
        // change.
        co_await Platform::Seconds(BURST_SECONDS);
        co_return;
    }
    burstAnim->SetActive(true);
    const Platform::Ref<Platform::Image> glow = burstAnim->GetComponent<Platform::Image>();
    const Platform::Color color = glow != nullptr ? glow->GetColor() : Platform::Color::White();
    float timer = 0.0f;
    while (timer < 1.0f && burstAnim != nullptr) {
        timer += Platform::Time::DeltaTime() / BURST_SECONDS;
        const float t = std::clamp(timer, 0.0f, 1.0f);
        const float e = Easing::Quadratic::Out(t);
        // Growth slows while the fade is even: at half time the eased value is 0.75, the scale 0.4
        // + 1.2 x 0.75 = 1.3 and the alpha half of its start.
        const float scale = BURST_START_SCALE + (BURST_END_SCALE - BURST_START_SCALE) * e;
        burstAnim->transform().SetLocalScale(Platform::Vector3(scale, scale, scale));
        if (glow != nullptr) glow->SetColor(color.WithAlpha(color.a * (1.0f - t)));
        co_await Platform::NextFrame();
    }
}

void MoneySprite::RunCallback() {
    // Taken out first, so an action that ends up destroying this coin cannot run twice.
    std::function<void()> action = std::move(callback);
    // A moved-from function may still hold something, so it is emptied explicitly.
    callback = nullptr;
    if (action) action();
}

// A coin hidden or taken away mid-flight (a scene change, its canvas switched off) pays at once.
void MoneySprite::OnDisable() {
    RunCallback();
}

void MoneySprite::OnDestroy() {
    // Does nothing if the action has already run, on arrival or in OnDisable.
    RunCallback();
}

}  // namespace Velmora
