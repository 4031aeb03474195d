#include "data/furniture.h"

namespace Velmora {

const std::string& Furniture::Name(const ABVariables& group) const {
    return group.characterSelect && !charSelectName.empty() ? charSelectName : defaultName;
}

int32_t Furniture::UnlockLevel(const ABVariables& group) const {
    return group.characterSelect && unlockLevel_charSelect != -1 ? unlockLevel_charSelect : unlockLevel;
}

int32_t Furniture::Cost(const ABVariables& group) const {
    return group.characterSelect ? charSelectCost : cost;
}

const Furniture* Furniture::ReplaceFurniture(const ABVariables& group) const {
    return group.characterSelect ? replaceFurniture_charSelect : replaceFurniture;
}

}  // namespace Velmora
