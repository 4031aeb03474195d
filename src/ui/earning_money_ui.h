#pragma once
// The floating "+$" labels of the idle mode: every income spawns one over the work area, sized by how
// the amount compares with what the job's unlocked tasks pay per tick. The labels come from a pool
// built at start, so income never builds an object; when every label is in the air the extra income is
// simply not shown.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "platform/scene/ref.h"

namespace Platform {
class Transform;
}

namespace Velmora {

class MoneyEarnElement;

struct EarningMoneyUIView {
    // Where the labels rise from: kept over the work area.
    Platform::Ref<Platform::Transform> spawnContainer;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("spawnContainer", spawnContainer);
    }
};

class EarningMoneyUI : public Platform::Component {
public:
    static constexpr float MIN_SCALE = 0.5f;
    static constexpr float SCALE_RANGE = 0.7f;

    bool Bind(const EarningMoneyUIView& parts);
    const EarningMoneyUIView& View() const { return view; }

    // One label; each copy carries a bound MoneyEarnElement.
    std::shared_ptr<const Platform::ObjectTemplate> uiPrefab;
    int32_t poolSize = 20;
    std::vector<Platform::Ref<MoneyEarnElement>> pool;
    // What the job's unlocked tasks pay per tick, at most and at least; 0 and +inf with none unlocked.
    float maxPossible = 0.0f;
    float minPossible = std::numeric_limits<float>::infinity();
    // Off while the furniture shop is open, whose panel covers the work area.
    bool shouldSpawn = true;

    void HandleMoneyEarned(int32_t value, int32_t total);
    // Income from tapping the desk.
    void HandleManualMoney(int32_t value, int32_t total);
    void UpdateMinMaxValues();
    // The idle panel's tab events: the shop tab hides the labels, the work tab brings them back.
    void HandleFurnitureOpened();
    void HandleWorkTaskUIOpened();

    // The scale a label of this amount gets: from MIN_SCALE for the smallest pay to MIN_SCALE +
    // SCALE_RANGE for the largest.
    float ScaleFor(float value) const;
    size_t ActiveCount() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Spawn(int32_t value, bool manual);

    EarningMoneyUIView view;
    bool bound = false;
    std::vector<Platform::Subscription> subscriptions;
};

}  // namespace Velmora
