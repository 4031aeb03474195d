#pragma once
// Marks a room object that a piece of furniture takes the place of (the plain chair the padded one
// replaces, the mattress under the first bed). Registers with the furniture placer when enabled.
#include <string>

#include "platform/scene/component.h"

namespace Velmora {

class ReplaceableFurniture : public Platform::Component {
public:
    std::string id;

protected:
    void OnEnable() override;
};

}  // namespace Velmora
