/*
 * Answers a furniture item's name, unlock level, cost and replacement from one of two sets of
 * values, chosen by the characterSelect test variable, which is read afresh on each call.
 */
#include "furniture/furniture.h"

#include "core/ab_manager.h"

namespace Velmora {

namespace {

bool CharacterSelect() {
    return ABManager::Instance().CurrentABVars().characterSelect;
}

}  // namespace

const std::string& Furniture::Name() const {
    return CharacterSelect() && !charSelectName.empty() ? charSelectName : defaultName;
}

// -1 marks unlockLevel_charSelect as unset and falls back to unlockLevel.
int32_t Furniture::UnlockLevel() const {
    return CharacterSelect() && unlockLevel_charSelect != -1 ? unlockLevel_charSelect : unlockLevel;
}

// No fallback here: a charSelectCost of 0 is returned as 0.
int32_t Furniture::Cost() const {
    return CharacterSelect() ? charSelectCost : cost;
}

const Furniture* Furniture::ReplaceFurniture() const {
    return CharacterSelect() ? replaceFurniture_charSelect : replaceFurniture;
}

}  // namespace Velmora
