/*
 * Plans input actions on a frame timeline and replays them into an InputFeed. The planning methods
 * all end in Add, which keeps the list sorted by absolute frame; ApplyNextFrame then takes the due
 * actions off the front and advances the clock. It has to be called once per frame for the offsets
 * to mean frames.
 */
#include "platform/input/input_script.h"

#include <algorithm>

namespace Platform {

void InputScript::Add(int atFrame, Kind kind, int id, Vector2 position, Key key) {
    // Offsets become absolute frames: with frame_ at 5, an offset of 2 is stored as 7, and a
    // negative offset counts as 0.
    const Action action{frame_ + std::max(0, atFrame), kind, id, position, key};
    // upper_bound places the action after those already planned for the same frame, so they replay
    // in the order they were added.
    const auto at = std::upper_bound(actions_.begin(), actions_.end(), action.frame,
                                     [](int64_t f, const Action& a) { return f < a.frame; });
    actions_.insert(at, action);
}

void InputScript::Press(Vector2 position, int atFrame, int fingerId) { Add(atFrame, Kind::TouchDown, fingerId, position); }
void InputScript::Move(Vector2 position, int atFrame, int fingerId) { Add(atFrame, Kind::TouchMove, fingerId, position); }
void InputScript::Release(int atFrame, int fingerId) { Add(atFrame, Kind::TouchUp, fingerId); }

void InputScript::Hold(Vector2 position, int frames, int atFrame, int fingerId) {
    Press(position, atFrame, fingerId);
    // At least one frame separates press and release, even when frames is zero or negative.
    Release(atFrame + std::max(1, frames), fingerId);
}

void InputScript::Drag(Vector2 from, Vector2 to, int frames, int atFrame, int fingerId) {
    frames = std::max(1, frames);
    Press(from, atFrame, fingerId);
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last step land on `to`: 3 frames give t = 1/3, 2/3 and 1. The
        // clamp above prevents a division by zero.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Move(from + (to - from) * t, atFrame + i, fingerId);
    }
    Release(atFrame + frames + 1, fingerId);
}

void InputScript::Click(Vector2 position, int atFrame, MouseButton button) {
    // The move is added first because the feed's PressMouse takes no position.
    Add(atFrame, Kind::MouseMove, 0, position);
    Add(atFrame, Kind::MouseDown, static_cast<int>(button), position);
    Add(atFrame + 1, Kind::MouseUp, static_cast<int>(button), position);
}

void InputScript::PressKey(Key key, int atFrame) { Add(atFrame, Kind::KeyDown, 0, {}, key); }
void InputScript::ReleaseKey(Key key, int atFrame) { Add(atFrame, Kind::KeyUp, 0, {}, key); }
void InputScript::TapKey(Key key, int atFrame) {
    PressKey(key, atFrame);
    ReleaseKey(key, atFrame + 1);
}

int InputScript::FramesLeft() const {
    // The last action holds the highest frame. With frame_ at 2 and that action at 4, three more
    // calls are needed: 2, 3 and 4.
    return actions_.empty() ? 0 : static_cast<int>(actions_.back().frame - frame_ + 1);
}

void InputScript::ApplyNextFrame(InputFeed& feed) {
    size_t applied = 0;
    // The list is sorted, so the loop can stop at the first action that lies in the future.
    for (; applied < actions_.size() && actions_[applied].frame <= frame_; ++applied) {
        const Action& a = actions_[applied];
        switch (a.kind) {
            case Kind::TouchDown: feed.PressTouch(a.id, a.position); break;
            case Kind::TouchMove: feed.MoveTouch(a.id, a.position); break;
            case Kind::TouchUp: feed.ReleaseTouch(a.id); break;
            case Kind::MouseMove: feed.MoveMouse(a.position); break;
            case Kind::MouseDown: feed.PressMouse(static_cast<MouseButton>(a.id)); break;
            case Kind::MouseUp: feed.ReleaseMouse(static_cast<MouseButton>(a.id)); break;
            case Kind::KeyDown: feed.PressKey(a.key); break;
            case Kind::KeyUp: feed.ReleaseKey(a.key); break;
        }
    }
    if (applied > 0) actions_.erase(actions_.begin(), actions_.begin() + static_cast<std::ptrdiff_t>(applied));
    // Advances even when nothing was due, so idle frames still count toward later actions.
    ++frame_;
}

}  // namespace Platform
