#pragma once
// Raw input as it arrives: from the desktop or web backend's events, or from a test script. At the
// start of each frame the feed turns what arrived into that frame's snapshot, with touch phases.
//
// A press and a release that both arrive before one frame starts are not lost: the frame sees the
// press (phase began, button down) and the next frame sees the release.
#include <vector>

#include "platform/input/input_snapshot.h"

namespace Platform {

class InputFeed {
public:
    InputFeed();

    void PressTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void ReleaseTouch(int fingerId);
    void CancelTouch(int fingerId);

    void MoveMouse(Vector2 position);
    void PressMouse(MouseButton button);
    void ReleaseMouse(MouseButton button);
    void ScrollMouse(Vector2 delta);

    void PressKey(Key key);
    void ReleaseKey(Key key);

    // Lets go of everything (the window lost focus mid-press).
    void ReleaseAll();

    // Builds the snapshot for the frame that starts now.
    void BeginFrame();
    const InputSnapshot& Snapshot() const { return snapshot_; }

private:
    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 reportedPosition;  // where the last snapshot saw it
        bool reported = false;     // a snapshot has shown it (phase began has been seen)
        bool released = false;
        bool canceled = false;
        bool endReported = false;
    };
    Finger* FindFinger(int fingerId);

    std::vector<Finger> fingers_;  // in the order they went down
    InputSnapshot snapshot_;
    Vector2 mousePosition_;
    Vector2 scrollDelta_;
    std::bitset<MOUSE_BUTTON_COUNT> mouseHeld_, mousePressed_, mouseReleased_, mouseReleaseLater_;
    std::bitset<KEY_COUNT> keysHeld_, keysPressed_, keysReleased_, keysReleaseLater_;
};

}  // namespace Platform
