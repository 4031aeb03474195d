#pragma once
// What a minigame template says about itself: name, reward, unlock levels, need effects and where the
// camera stands. Readable without spawning the template; every copy carries its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ab_test_group.h"
#include "data/need_resource_modifier.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/object_template.h"

namespace Velmora {

// The need effects of one minigame for one kind of group.
struct ABData {
    bool dataEnabled = false;
    std::vector<NeedResourceModifier> positiveResourceEffects;
    std::vector<NeedResourceModifier> negativeResourceEffects;
};

struct MinigameDefinition {
    std::string minigameName;
    int32_t earnMoney = 0;
    std::string icon;  // icon glyph name
    int32_t unlockLevel = 1;
    int32_t unlockLevel_improvements3 = 1;
    bool workTask = false;
    ABData defaultData;
    ABData improvements1;
    std::string uuid;
    // Where a spawned copy stands in the scene, so each minigame plays in its own corner of the house.
    Platform::Vector3 placement;
    // The camera's viewpoint, relative to the minigame's root object.
    Platform::Vector3 cameraPosition;
    Platform::Quaternion cameraRotation;

    // The members the data file holds as they are; the need effects and the camera's place are
    // written in forms of their own there (data/minigame_data.cpp).
    template <class Fields>
    void DescribePlainFields(Fields& f) {
        f("minigameName", minigameName);
        f("earnMoney", earnMoney);
        f("icon", icon);
        f("unlockLevel", unlockLevel);
        f("unlockLevel_improvements3", unlockLevel_improvements3);
        f("workTask", workTask);
        f("uuid", uuid);
    }

    // The group's flags are read by the caller at the moment of the call, as every flag is read.
    // unlockLevel_improvements3 for groups with choresImprovements3.
    int32_t UnlockLevel(const ABVariables& group) const;
    // improvements1 when the group has choresImprovements1 and that record is in use.
    ABData GetCurrentABData(const ABVariables& group) const;
    // Some positive effect restores exactly this need at the full rate.
    bool DoesImproveNeed(const NeedResourceData& need, const ABVariables& group) const;
};

using MinigameTemplate = Platform::Template<MinigameDefinition>;
using MinigameTemplates = std::vector<std::shared_ptr<const MinigameTemplate>>;

}  // namespace Velmora
