/*
 * Swaps need names from the data files for pointers into the loaded needs, checking each rate on
 * the way.
 */
#include "data/need_modifier_entry.h"

#include "data/data_file.h"

namespace Velmora {

bool ResolveNeedModifiers(const std::vector<NeedModifierEntry>& entries, std::string_view file,
                          const std::string& path, const NeedData& needs,
                          std::vector<NeedResourceModifier>& out) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const NeedResourceData* need = needs.Find(entries[i].need);
        if (need == nullptr) return DataFail(file, at + ".need", "unknown need \"" + entries[i].need + "\"");
        if (!DataInRange(entries[i].changeRate, -1.0f, 1.0f))
            return DataFail(file, at + ".changeRate", "must lie in -1..1");
        // out is not cleared first, and when a later entry fails, the modifiers already added stay
        // in it; the caller should drop the list on false.
        out.push_back({need, entries[i].changeRate});
    }
    return true;
}

}  // namespace Velmora
