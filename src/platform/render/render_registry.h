#pragma once
// The enabled cameras, lights and renderers, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable, so the renderer walks short lists each frame
// instead of searching the scene. Engine-internal: game code asks Camera::Main() or Light::Main().
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleBurst;

namespace RenderRegistry {

// Where a component sits in its list. The component keeps it, so joining and leaving cost no search
// (unloading a scene of thousands of renderers stays linear).
struct Slot {
    static constexpr size_t NONE = SIZE_MAX;
    size_t index = NONE;
};

// Keeps the order of the rest when one leaves: drawing order must not depend on who was switched
// off last. Leaving leaves a gap, closed in one pass when the list is next read.
template <class T>
class List {
public:
    void Add(T* item, Slot& slot) {
        if (slot.index != Slot::NONE) return;
        if (gaps_ > 0 && gaps_ * 2 >= items_.size()) CloseGaps();  // nobody reads: keep it from growing
        slot.index = items_.size();
        items_.push_back(item);
        slots_.push_back(&slot);
    }

    void Remove(Slot& slot) {
        if (slot.index == Slot::NONE) return;
        items_[slot.index] = nullptr;
        slots_[slot.index] = nullptr;
        slot.index = Slot::NONE;
        ++gaps_;
        while (!items_.empty() && items_.back() == nullptr) {
            items_.pop_back();
            slots_.pop_back();
            --gaps_;
        }
    }

    // In the order they were enabled, without gaps.
    const std::vector<T*>& Items() {
        CloseGaps();
        return items_;
    }

private:
    void CloseGaps() {
        if (gaps_ == 0) return;
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == nullptr) continue;
            slots_[i]->index = out;
            items_[out] = items_[i];
            slots_[out] = slots_[i];
            ++out;
        }
        items_.resize(out);
        slots_.resize(out);
        gaps_ = 0;
    }

    std::vector<T*> items_;
    std::vector<Slot*> slots_;
    size_t gaps_ = 0;
};

List<Camera>& Cameras();
List<Light>& Lights();
List<MeshRenderer>& MeshRenderers();
List<LineRenderer>& LineRenderers();
List<ParticleBurst>& ParticleBursts();

}  // namespace RenderRegistry
}  // namespace Platform
