#pragma once
// A badge ("new!", a count) that pulses between 0.8 and 1.2 of its size while its image is shown.
#include "platform/scene/component.h"

namespace Platform {
class Image;
}

namespace Velmora {

class BadgeBounce : public Platform::Component {
public:
    // The scale at a moment of game time.
    static float PulseAt(double seconds);

protected:
    void Start() override;
    void Update() override;

private:
    Platform::Image* img = nullptr;
};

}  // namespace Velmora
