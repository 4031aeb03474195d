#pragma once
// The player's saved records: work tasks, furniture and quest progress. Their field order is the order
// of the members in the saved JSON, so fields are only ever appended, never reordered or renamed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/furniture.h"

namespace Velmora {

enum class UnlockState : int32_t {
    LOCKED = 0,
    UNLOCKED = 1,
    EQUIPPED = 2,
};

struct WorkTaskInfo {
    std::string uuid;
    bool unlocked = false;
    int32_t level = 1;
    std::string name;

    void SetLevel(int32_t newLevel) { level = newLevel; }
    void SetUnlocked(bool value) { unlocked = value; }
    void UpgradeLevel() { ++level; }
    void SetName(std::string value) { name = std::move(value); }

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("uuid", uuid);
        f("unlocked", unlocked);
        f("level", level);
        f("name", name);
    }
};

struct SaveableWorkTasks {
    std::vector<WorkTaskInfo> workTasks;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("workTasks", workTasks);
    }
};

// The player's record of one catalogue item. The item itself belongs to the furniture catalogue, which
// outlives every record; the uuid is copied so a record still names its item in the saved game.
class FurnitureData {
public:
    FurnitureData(const Furniture& furniture, UnlockState unlockState)
        : _state(unlockState), furniture(&furniture), uuid(furniture.uuid) {}

    UnlockState state() const { return _state; }
    void SetState(UnlockState newState) { _state = newState; }
    const Furniture& GetFurniture() const { return *furniture; }
    const std::string& GetUUID() const { return uuid; }

private:
    UnlockState _state = UnlockState::LOCKED;
    const Furniture* furniture = nullptr;
    std::string uuid;
};

// States run parallel to furnitureIds.
struct SaveableFurnitureData {
    std::vector<std::string> furnitureIds;
    std::vector<UnlockState> states;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("furnitureIds", furnitureIds);
        f("states", states);
    }
};

struct SaveableQuestData {
    std::string uuid;
    int32_t triggerCount = 0;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("uuid", uuid);
        f("triggerCount", triggerCount);
    }
};

struct SaveableQuestDataInfo {
    std::vector<SaveableQuestData> questData;
    // The player level the set was drawn for: a set belongs to its level, and one saved before a
    // promotion must not come back after it. 0 in saves made before the member existed.
    int32_t level = 0;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("questData", questData);
        f("level", level);
    }
};

}  // namespace Velmora
