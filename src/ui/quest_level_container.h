#pragma once
// The quest bar at the top of the idle screen for groups with quests: the share of the level's quests
// done, cut into one segment per quest, the current and the next job titles, and once every quest is
// done a pulsing button that takes the promotion. The promotion is the quests' only way up in these
// groups.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

// The bar's parts, built by content/quest_panel_view.h.
struct QuestLevelContainerView {
    Platform::Ref<Platform::Image> fill;        // the share done, at once
    Platform::Ref<Platform::Image> fillFollow;  // eases after it
    // The first divider, with its image off (it stands at the bar's start); its parent holds them all.
    Platform::Ref<Platform::Image> dividerPrefab;
    Platform::Ref<Platform::Text> jobTitle;
    Platform::Ref<Platform::Text> nextJobTitle;
    Platform::Ref<Platform::Text> promotionAvailableText;
    Platform::Ref<Platform::Button> levelUpButton;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("fill", fill);
        c.Part("fillFollow", fillFollow);
        c.Part("dividerPrefab", dividerPrefab);
        c.Part("jobTitle", jobTitle);
        c.Part("nextJobTitle", nextJobTitle);
        c.Part("promotionAvailableText", promotionAvailableText);
        c.Part("levelUpButton", levelUpButton);
    }
};

class QuestLevelContainer : public Platform::Component {
public:
    static constexpr float FOLLOW_RATE = 10.0f;
    static constexpr float TEXT_PULSE = 0.1f;
    static constexpr float BUTTON_PULSE = 0.2f;

    bool Bind(const QuestLevelContainerView& parts);
    const QuestLevelContainerView& View() const { return view; }

    // Makes one more divider, a copy of the first; its root carries the divider's image.
    std::shared_ptr<const Platform::ObjectTemplate> dividerCopy;

    void HandleQuestComplete(float percentOfAllQuests);
    void HandleLevelUp(int32_t value, int32_t total);
    void HandleLevelUpButton();

    bool PromotionOffered() const;
    bool NextJobTitleShown() const;
    bool PromotionTextShown() const;
    // The bar's dividers with their image on (the first, at the bar's start, never is), shown or not.
    int DividerCount() const;
    // The pulse at a moment, from 0 to 1.
    static float PulseAt(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void RefreshTitles();
    void SetFills(float fraction);
    void OfferPromotion();
    void WithdrawPromotion();
    void ShowDividers(bool shown);
    void CreateDividers();
    void RestScales();
    Platform::Routine StartBar();
    Platform::Routine RebuildDividersNextFrame();

    QuestLevelContainerView view;
    bool bound = false;
    bool pulsing = false;
    std::string titleText;
    Platform::RoutineHandle rebuild;
    Platform::Subscription questComplete;
    Platform::Subscription levelUp;
    Platform::Subscription pressed;
};

}  // namespace Velmora
