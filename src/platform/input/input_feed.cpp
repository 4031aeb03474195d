/*
 * Collects raw input events and turns them into one snapshot per frame. The press, move and
 * release methods only change pending state; BeginFrame publishes that state and then prepares it
 * for the next frame. Fingers carry flags for what has already been shown, while buttons and keys
 * use bitsets, with a second "later" set that delays a release whose press no frame has seen yet.
 */
#include "platform/input/input_feed.h"

#include <algorithm>

namespace Platform {

InputFeed::InputFeed() { fingers_.reserve(InputSnapshot::MAX_TOUCHES); }

InputFeed::Finger* InputFeed::FindFinger(int fingerId) {
    for (Finger& f : fingers_) {
        // Skips fingers that are ending, so an id pressed again before its old entry is erased
        // gets a new entry and its own Began.
        if (f.id == fingerId && !f.released && !f.canceled) return &f;
    }
    return nullptr;
}

void InputFeed::PressTouch(int fingerId, Vector2 position) {
    if (FindFinger(fingerId) != nullptr) return MoveTouch(fingerId, position);
    // Ended fingers count until BeginFrame erases them. The cap also keeps BeginFrame's writes
    // inside the snapshot's touches array.
    if (static_cast<int>(fingers_.size()) >= InputSnapshot::MAX_TOUCHES) return;  // more fingers than tracked
    Finger f;
    f.id = fingerId;
    f.position = position;
    f.reportedPosition = position;
    fingers_.push_back(f);
}

void InputFeed::MoveTouch(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) f->position = position;
}

void InputFeed::ReleaseTouch(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) f->released = true;
}

void InputFeed::CancelTouch(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) f->canceled = true;
}

void InputFeed::MoveMouse(Vector2 position) { mousePosition_ = position; }

void InputFeed::PressMouse(MouseButton button) {
    const auto b = static_cast<size_t>(button);
    // A repeated press of a held button is ignored, so it does not produce a second mouseDown.
    if (mouseHeld_[b] && !mouseReleased_[b]) return;
    mouseHeld_[b] = true;
    mousePressed_[b] = true;
    mouseReleased_[b] = false;
}

void InputFeed::ReleaseMouse(MouseButton button) {
    const auto b = static_cast<size_t>(button);
    if (!mouseHeld_[b]) return;
    // Pressed since the last frame: let the coming frame see the press, the one after the release.
    if (mousePressed_[b]) {
        mouseReleaseLater_[b] = true;
    } else {
        mouseReleased_[b] = true;
    }
}

void InputFeed::ScrollMouse(Vector2 delta) { scrollDelta_ = scrollDelta_ + delta; }

void InputFeed::PressKey(Key key) {
    const auto k = static_cast<size_t>(key);
    if (key == Key::None || key == Key::Count || (keysHeld_[k] && !keysReleased_[k])) return;
    keysHeld_[k] = true;
    keysPressed_[k] = true;
}

void InputFeed::ReleaseKey(Key key) {
    const auto k = static_cast<size_t>(key);
    if (key == Key::None || key == Key::Count || !keysHeld_[k]) return;
    if (keysPressed_[k]) {
        keysReleaseLater_[k] = true;
    } else {
        keysReleased_[k] = true;
    }
}

void InputFeed::ReleaseAll() {
    // A finger no frame has shown yet still gets its Began first and reports Canceled one frame
    // later.
    for (Finger& f : fingers_) f.canceled = true;
    for (int b = 0; b < MOUSE_BUTTON_COUNT; ++b) ReleaseMouse(static_cast<MouseButton>(b));
    // Starts at 1 because 0 is Key::None.
    for (int k = 1; k < KEY_COUNT; ++k) ReleaseKey(static_cast<Key>(k));
}

void InputFeed::BeginFrame() {
    // Fingers whose end the previous frame showed are gone now.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.endReported; }),
                   fingers_.end());

    snapshot_.touchCount = 0;
    for (Finger& f : fingers_) {
        Touch& t = snapshot_.touches[static_cast<size_t>(snapshot_.touchCount++)];
        t.fingerId = f.id;
        t.position = f.position;
        // Began takes priority over an end that is already pending; endReported stays false, so
        // the finger survives into the next frame to show it.
        if (!f.reported) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2::Zero();
            f.reported = true;
        } else {
            // Measured from the last snapshot, so several moves between frames add up: 100 to 104
            // to 110 gives 10.
            t.deltaPosition = f.position - f.reportedPosition;
            // Tested before released, so a finger that was both lifted and canceled reports
            // Canceled.
            if (f.canceled) {
                t.phase = TouchPhase::Canceled;
                f.endReported = true;
            } else if (f.released) {
                t.phase = TouchPhase::Ended;
                f.endReported = true;
            } else {
                t.phase = (t.deltaPosition == Vector2::Zero()) ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        f.reportedPosition = f.position;
    }

    snapshot_.mousePosition = mousePosition_;
    snapshot_.mouseScrollDelta = scrollDelta_;
    // Scroll accumulates between frames and must restart at zero, or the same movement would be
    // reported again.
    scrollDelta_ = Vector2::Zero();

    snapshot_.mouseDown = mousePressed_;
    snapshot_.mouseUp = mouseReleased_;
    snapshot_.mouseHeld = mouseHeld_;
    mouseHeld_ &= ~mouseReleased_;  // released buttons stop being held after this frame
    snapshot_.mouseHeld &= ~mouseReleased_;
    mousePressed_.reset();
    // Promotes delayed releases for the next frame. A click that fits between two frames shows
    // down and held in the first, then up and not held in the second.
    mouseReleased_ = mouseReleaseLater_;
    mouseReleaseLater_.reset();

    snapshot_.keysDown = keysPressed_;
    snapshot_.keysUp = keysReleased_;
    snapshot_.keysHeld = keysHeld_ & ~keysReleased_;
    keysHeld_ &= ~keysReleased_;
    keysPressed_.reset();
    keysReleased_ = keysReleaseLater_;
    keysReleaseLater_.reset();
}

}  // namespace Platform
