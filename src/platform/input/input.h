#pragma once
// Per-frame input queries for game code. Everything answers from the snapshot taken at the start of
// the current frame, so two calls in one frame agree.
#include "platform/input/input_snapshot.h"

namespace Platform {

class Input {
public:
    static int TouchCount();
    // The touch at that place in the frame's list (0 is the first finger down); an out-of-range index
    // returns a default touch.
    static Touch GetTouch(int index);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static const InputSnapshot& Current();
};

}  // namespace Platform
