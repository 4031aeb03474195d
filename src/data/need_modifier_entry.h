#pragma once
// A need change as the data files write it: the need by name and its rate. Resolved against the
// loaded needs into modifiers that point at the definitions.
#include <string>
#include <string_view>
#include <vector>

#include "data/need_data.h"
#include "data/need_resource_modifier.h"

namespace Velmora {

struct NeedModifierEntry {
    std::string need;
    float changeRate = 0.0f;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("need", need);
        f("changeRate", changeRate);
    }
};

// Appends one modifier per entry; false, with a log line naming file and path[i], at an unknown need
// or a rate outside -1..1.
bool ResolveNeedModifiers(const std::vector<NeedModifierEntry>& entries, std::string_view file,
                          const std::string& path, const NeedData& needs,
                          std::vector<NeedResourceModifier>& out);

}  // namespace Velmora
