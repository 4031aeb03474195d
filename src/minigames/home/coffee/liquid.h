#pragma once
// One of the three liquids of a drink and its share of the cup. The minigame, the machine buttons and
// the views share each liquid by reference, so a pour is seen by everyone holding it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"

namespace Velmora::CoffeeMinigame {

enum class LiquidType : int32_t { COFFEE = 0, CREAMER = 1, SWEETENER = 2 };

class Liquid {
public:
    Liquid(float ratio, Platform::Color color, LiquidType type) : ratio_(ratio), color_(color), type_(type) {}

    // Share of the cup, 0..1.
    float ratio() const { return ratio_; }
    Platform::Color color() const { return color_; }
    LiquidType type() const { return type_; }

    void AddToRatio(float amount) { ratio_ += amount; }

private:
    float ratio_;
    Platform::Color color_;
    LiquidType type_;
};

// Always in liquid order: coffee, creamer, sweetener.
using LiquidList = std::vector<std::shared_ptr<Liquid>>;

}  // namespace Velmora::CoffeeMinigame
