#pragma once
// Scripted input for tests and demos: finger, mouse and key actions planned at frames counted from
// the script's current frame. The headless runner applies the due actions before each frame, through
// the same feed a real finger uses.
#include <cstdint>
#include <vector>

#include "platform/input/input_feed.h"

namespace Platform {

class InputScript {
public:
    // Offsets are in frames from the next frame (0 = the next frame to run).
    void Press(Vector2 position, int atFrame = 0, int fingerId = 0);
    void Move(Vector2 position, int atFrame, int fingerId = 0);
    void Release(int atFrame, int fingerId = 0);
    // Down at atFrame, up `frames` frames later (a tap is a hold of one frame).
    void Hold(Vector2 position, int frames, int atFrame = 0, int fingerId = 0);
    void Tap(Vector2 position, int atFrame = 0, int fingerId = 0) { Hold(position, 1, atFrame, fingerId); }
    // Down at `from`, moving in equal steps to `to` over `frames` frames, then up.
    void Drag(Vector2 from, Vector2 to, int frames, int atFrame = 0, int fingerId = 0);
    void Click(Vector2 position, int atFrame = 0, MouseButton button = MouseButton::Left);
    void PressKey(Key key, int atFrame = 0);
    void ReleaseKey(Key key, int atFrame);
    void TapKey(Key key, int atFrame = 0);

    // Called by the runner before each frame runs.
    void ApplyNextFrame(InputFeed& feed);
    bool Finished() const { return actions_.empty(); }
    // The frame by which every planned action has been applied.
    int FramesLeft() const;

private:
    enum class Kind : uint8_t { TouchDown, TouchMove, TouchUp, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };
    struct Action {
        int64_t frame;
        Kind kind;
        int id;
        Vector2 position;
        Key key;
    };
    void Add(int atFrame, Kind kind, int id = 0, Vector2 position = {}, Key key = Key::None);

    std::vector<Action> actions_;  // kept in frame order, stable for actions of one frame
    int64_t frame_ = 0;            // the frame the next ApplyNextFrame serves
};

}  // namespace Platform
