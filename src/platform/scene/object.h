#pragma once
// Every scene object and component is an `Object` with a generational id, so handles to it (Ref<T>)
// can tell, after it was destroyed, that it is gone, even when its memory slot has been reused.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct ObjectId {
    uint32_t index = 0;       // slot in the registry; 0 is never used, so a default id is empty
    uint32_t generation = 0;  // bumped when the slot's object is destroyed

    bool IsEmpty() const { return index == 0; }
    friend bool operator==(ObjectId a, ObjectId b) { return a.index == b.index && a.generation == b.generation; }
    friend bool operator!=(ObjectId a, ObjectId b) { return !(a == b); }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // A stable number for logs and debugging, unique for the life of the process.
    uint64_t InstanceId() const { return instanceId_; }

    // The object a live id refers to, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectId id);
    static size_t LiveObjectCount();

private:
    ObjectId id_;
    uint64_t instanceId_;
};

}  // namespace Platform
