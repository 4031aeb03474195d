#pragma once
// One authored need. Its name is also the stem of its saved keys, so it must stay stable once shipped.
#include <string>

namespace Velmora {

struct NeedResourceData {
    std::string name;
    std::string needFullText;
    std::string needEmptyText;
    float maxValue = 1.0f;
    float decreaseRate = 0.0f;
    // The icon glyph's name in the icon font.
    std::string icon;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("name", name);
        f("needFullText", needFullText);
        f("needEmptyText", needEmptyText);
        f("maxValue", maxValue);
        f("decreaseRate", decreaseRate);
        f("icon", icon);
    }
};

}  // namespace Velmora
