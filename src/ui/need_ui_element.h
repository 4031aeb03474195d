#pragma once
// One need on the needs panel, and the need-change icon of the result screen: the need's icon, name,
// fill and percentage, a pulsing warning below half, and a tooltip.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "data/need_resource_data.h"
#include "minigames/framework/need_icon.h"
#include "platform/events/event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_events.h"

namespace Platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Velmora {

class NeedResource;

// The element's parts, built by the template of content/needs_panel_view.h.
struct NeedUIElementView {
    // The round body: it springs while the need is low.
    Platform::Ref<Platform::RectTransform> container;
    Platform::Ref<Platform::Image> bg;
    // The drawn fill, following the value, over the change fill, which shows the value itself.
    Platform::Ref<Platform::Image> fill;
    Platform::Ref<Platform::Image> fillChange;
    // The ring round the body, and the warning ring that ripples out from it.
    Platform::Ref<Platform::Image> outline;
    Platform::Ref<Platform::Image> outlineAnim;
    // The need's icon, a glyph of the icon font.
    Platform::Ref<Platform::Text> icon;
    // Darkens the body while a finger is down on it.
    Platform::Ref<Platform::Image> tapOverlay;
    Platform::Ref<Platform::Text> needName;
    Platform::Ref<Platform::Text> percentText;
    Platform::Ref<Platform::GameObject> selectedBG;
    // The bubble with the need's "full" or "blocks work" text.
    Platform::Ref<Platform::RectTransform> needFullToolTip;
    Platform::Ref<Platform::Text> needFullText;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("container", container);
        c.Part("bg", bg);
        c.Part("fill", fill);
        c.Part("fillChange", fillChange);
        c.Part("outline", outline);
        c.Part("outlineAnim", outlineAnim);
        c.Part("icon", icon);
        c.Part("tapOverlay", tapOverlay);
        c.Part("needName", needName);
        c.Part("percentText", percentText);
        c.Part("selectedBG", selectedBG);
        c.Part("needFullToolTip", needFullToolTip);
        c.Part("needFullText", needFullText);
    }
};

class NeedUIElement : public Platform::Component,
                      public Platform::IPointerDownHandler,
                      public Platform::IPointerUpHandler,
                      public Platform::IPointerClickHandler,
                      public NeedIcon {
public:
    // Below this the need warns; above it a change ends the warning.
    static constexpr float LOW_FRACTION = 0.5f;
    // How fast the drawn fill follows the value.
    static constexpr float FILL_FOLLOW_RATE = 5.0f;

    // False, with an error per missing part, unless every part is present.
    bool Bind(const NeedUIElementView& parts);
    const NeedUIElementView& View() const { return view; }

    std::string needFullInfo;
    std::string needEmptyInfo;
    Platform::Color redWarningColor{0.90f, 0.22f, 0.20f, 1.0f};
    Platform::Color bgWarningColor{1.0f, 0.85f, 0.83f, 1.0f};
    Platform::Color defaultOutlineColor{0.90f, 0.85f, 0.79f, 1.0f};
    Platform::Color defaultFillColor{0.98f, 0.55f, 0.24f, 1.0f};
    Platform::Color defaultBGColor{1.0f, 0.98f, 0.95f, 1.0f};
    // Authored by the template: the fill colour of each need (none keeps defaultFillColor).
    std::function<Platform::Color(const NeedResourceData&)> fillColorForNeed;
    std::function<void()> onClickEvent;
    // The low-need warning is active.
    bool isInteractive = false;
    Platform::RoutineHandle fullNeedRoutine;
    // The element listens to the chores mode's work attempts rather than the task list's.
    bool subscribedToWorkAttempt = false;
    // The tooltip's grow and shrink.
    float tooltipGrowSeconds = 1.0f;
    float tooltipShrinkSeconds = 0.5f;

    // Shows this need; a tap in the idle state on a need that is not full runs onClickEvent (none on
    // the result screen). No record, or no view, hides the element.
    void Init(NeedResource* needResource, std::function<void()> onClickEvent);
    void ShowNeed(NeedResource* needResource) override { Init(needResource, nullptr); }

    // The needs manager's live record of the shown need, looked up afresh: the manager rebuilds its
    // records when the level changes, so a kept pointer would dangle. Null when there is none.
    NeedResource* LiveNeed() const;
    const NeedResourceData* NeedData() const { return needData; }
    // The value the fill follows, and the fill as drawn.
    float TargetFill() const { return targetFill; }
    float DrawnFill() const { return drawnFill; }
    bool TooltipShown() const;
    // The element's place in its row (the sibling index of the ancestor the row lays out).
    int RowIndex() const;

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerClick(Platform::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleNeedModified(const NeedResourceData& need, float amount);
    void HandleStateChanged(GameState state);
    void HandleWorkAttempted(const NeedResourceData& need);
    void CheckLowAmount();
    void StopWarning();
    void Tap();
    void ShowTooltip(std::string text);
    void SetFills(float target, float drawn);
    void StartPulse();
    void StepPulse();
    Platform::Routine Tooltip(std::string text);

    NeedUIElementView view;
    bool bound = false;
    const NeedResourceData* needData = nullptr;
    float targetFill = 0.0f;
    float drawnFill = 0.0f;
    int shownPercent = -1;
    // The warning's pulse is a state stepped in Update, not a routine per warning, which would
    // allocate its frame each time a need falls low.
    bool pulsing = false;
    int64_t pulseStartFrame = -1;
    double pulseFrom = 0.0;  // game time of the first beat: the row's beats follow one another
    float pulseTimer = 0.0f;
    Platform::Subscription needModified;
    Platform::Subscription stateChanged;
    Platform::Subscription workAttempted;
};

}  // namespace Velmora
