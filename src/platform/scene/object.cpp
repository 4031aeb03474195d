/*
 * Gives every Object a slot in a process-wide table and an id made of slot and generation, so an
 * id kept past destruction stops resolving. The constructor takes the slot freed last or adds one;
 * the destructor clears it, raises its generation and frees it for reuse.
 */
#include "platform/scene/object.h"

namespace Platform {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    uint64_t nextInstanceId = 1;
    size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    instanceId_ = r.nextInstanceId++;
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // wrapped: keep 0 meaning "never valid"
    r.freeSlots.push_back(id_.index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    Registry& r = TheRegistry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    // Once the object with id {5, 1} dies, slot 5 moves to generation 2, so the old id gives
    // nullptr even when a new object sits there.
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveObjectCount() { return TheRegistry().live; }

}  // namespace Platform
